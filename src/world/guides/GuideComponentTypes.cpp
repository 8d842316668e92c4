/*
 * Registers the guide components so that templates can create them and fill their fields. Most
 * need only their field list; the show item and the mask controller add read hooks, which turn
 * JSON values into rectangle references and materials. RectOf and MaterialOf do that conversion
 * and throw TemplateError on a value of the wrong kind.
 */
#include "world/guides/GuideComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "world/effects/EventPermeate.h"
#include "world/guides/CircleMask.h"
#include "world/guides/GuideMaskItem.h"
#include "world/guides/GuideShowItem.h"
#include "world/guides/MaskController.h"
#include "world/guides/RectMask.h"

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;
using platform::uikit::RectTransform;

namespace {

// A rectangle named by a reference to its object.
RectTransform* RectOf(TemplateContext& ctx, const json& v) {
    platform::engine::SceneObject* obj = ctx.ResolveObject(v);
    // A reference that resolves to no object leaves the field empty; only an object whose
    // transform is not a RectTransform is an error.
    if (!obj) return nullptr;
    auto* rect = dynamic_cast<RectTransform*>(&obj->transform());
    if (!rect) throw TemplateError("reference is not a rectangle");
    return rect;
}

// A material given as {"shader": name, "name": name}.
platform::engine::MaterialPtr MaterialOf(const json& v) {
    // Null means no material; a missing "shader" or "name" key becomes an empty string.
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("material is not an object");
    return std::make_shared<platform::engine::Material>(v.value("shader", std::string()),
                                                        v.value("name", std::string()));
}

// Takes a member pointer, so one function serves rectangle fields of different classes.
template <class C>
void ReadRect(C& c, platform::engine::Ref<RectTransform> C::*field, const json& v, TemplateContext& ctx) {
    c.*field = RectOf(ctx, v);
}

void RegisterShowItem() {
    using S = KDV::UI::GuideShowItem;
    FieldList<S>::Hooks hooks;
    const std::pair<const char*, S::RectRef S::*> rects[] = {
        {"cursor", &S::cursor}, {"ring", &S::ring}, {"ringTip", &S::ringTip}};
    // The hook copies the member pointer into itself because it runs after this loop and its table
    // are gone.
    for (const auto& [name, member] : rects)
        hooks.Read(name, [m = member](S& s, const json& v, TemplateContext& ctx) { ReadRect(s, m, v, ctx); });
    hooks.Read("arrowList", [](S& s, const json& v, TemplateContext& ctx) {
        if (!v.is_array()) throw TemplateError("field arrowList is not a list");
        // Arrows are appended in JSON order, and that order matters: GuideArrowType numbers are
        // positions in this list, so ELIMINATE is the first entry and RADAR the second.
        for (const auto& arrow : v) s.arrowList.emplace_back(RectOf(ctx, arrow));
    });
    FieldList<S>::Register("GuideShowItem", {.hooks = hooks});
}

void RegisterMaskController() {
    using M = MaskController;
    FieldList<M>::Hooks hooks;
    hooks.Read("rectMat", [](M& m, const json& v, TemplateContext&) { m.rectMat = MaterialOf(v); })
        .Read("circleMat", [](M& m, const json& v, TemplateContext&) { m.circleMat = MaterialOf(v); })
        .Read("target", [](M& m, const json& v, TemplateContext& ctx) { ReadRect(m, &M::target, v, ctx); });
    FieldList<M>::Register("MaskController", {.hooks = hooks});
}

}  // namespace

// Runs once at start-up, before a template that names one of these components is read.
void GuideComponentTypes::Register() {
    FieldList<GuideMaskItem>::Register("GuideMaskItem");
    FieldList<EventPermeate>::Register("EventPermeate");
    RegisterShowItem();
    RegisterMaskController();
    FieldList<CircleMask>::Register("CircleMask");
    FieldList<RectMask>::Register("RectMask");
}
