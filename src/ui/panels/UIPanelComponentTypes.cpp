#include "ui/panels/UIPanelComponentTypes.h"

#include <nlohmann/json.hpp>

#include "lua/LuaUI.h"
#include "lua/ObjectContainer.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/panels/UIAnimation_Popup.h"
#include "ui/panels/UISortingOrder.h"

namespace KDV::UI {

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;

namespace {
void ReadLuaUI(Lua::LuaUI& c, const json& f, TemplateContext&) {
    if (f.contains("luaPath")) c.luaPath = f["luaPath"].get<std::string>();
}

// "injects": [{"n": name, "o": ref}], "extraParams": [{"key": k, "value": v}]
void ReadObjectContainer(Lua::ObjectContainer& c, const json& f, TemplateContext& ctx) {
    if (f.contains("injects"))
        for (const auto& item : f["injects"])
            c.injects.push_back({item.value("n", ""), ctx.ResolveObject(item.at("o"))});
    if (f.contains("extraParams"))
        for (const auto& item : f["extraParams"]) c.extraParams.push_back({item.value("key", ""), item.value("value", "")});
}

void ReadSortingOrder(UISortingOrder& c, const json& f, TemplateContext&) {
    c.addOrderNum = f.value("addOrderNum", c.addOrderNum);
    c.haveUI = f.value("haveUI", c.haveUI);
    c.haveRenderer = f.value("haveRenderer", c.haveRenderer);
}
}  // namespace

void UIPanelComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Lua::LuaUI>("LuaUI", std::function<void(Lua::LuaUI&, const json&, TemplateContext&)>(ReadLuaUI));
    registry.Register<Lua::ObjectContainer>(
        "ObjectContainer",
        std::function<void(Lua::ObjectContainer&, const json&, TemplateContext&)>(ReadObjectContainer));
    registry.Register<UISortingOrder>(
        "UISortingOrder", std::function<void(UISortingOrder&, const json&, TemplateContext&)>(ReadSortingOrder));
    registry.Register<UIAnimation_Popup>("UIAnimation_Popup");
}

}  // namespace KDV::UI
