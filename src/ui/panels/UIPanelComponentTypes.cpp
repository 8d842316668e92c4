/*
 * Ties the component names used in panel templates to their classes, so that a template can create
 * and fill them. Plain fields are left to FieldList; the two lists of ObjectContainer are arrays
 * of small objects and go through the reader hooks here, which append entries in array order.
 */
#include "ui/panels/UIPanelComponentTypes.h"

#include <nlohmann/json.hpp>

#include "lua/LuaUI.h"
#include "lua/ObjectContainer.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/panels/UIAnimation_Popup.h"
#include "ui/panels/UISortingOrder.h"

namespace KDV::UI {

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;

namespace {
// "injects": [{"n": name, "o": ref}], "extraParams": [{"key": k, "value": v}]
void ReadInjects(Lua::ObjectContainer& c, const json& items, TemplateContext& ctx) {
    // A missing "n" gives an empty name, while a missing "o" makes at() throw.
    for (const auto& item : items) c.injects.push_back({item.value("n", ""), ctx.ResolveObject(item.at("o"))});
}
// Both parts are read as strings and default to empty; a value of another JSON type throws.
void ReadExtraParams(Lua::ObjectContainer& c, const json& items, TemplateContext&) {
    for (const auto& item : items) c.extraParams.push_back({item.value("key", ""), item.value("value", "")});
}
}  // namespace

void UIPanelComponentTypes::Register() {
    FieldList<Lua::LuaUI>::Register("LuaUI");
    FieldList<Lua::ObjectContainer>::Register("ObjectContainer", {.hooks = FieldList<Lua::ObjectContainer>::Hooks()
                                                                               .Read("injects", ReadInjects)
                                                                               .Read("extraParams", ReadExtraParams)});
    FieldList<UISortingOrder>::Register("UISortingOrder");
    FieldList<UIAnimation_Popup>::Register("UIAnimation_Popup");
}

}  // namespace KDV::UI
