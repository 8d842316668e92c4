#include "world/guides/GuideComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "world/guides/CircleMask.h"
#include "world/effects/EventPermeate.h"
#include "world/guides/GuideMaskItem.h"
#include "world/guides/GuideShowItem.h"
#include "world/guides/MaskController.h"
#include "world/guides/RectMask.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;
using platform::uikit::RectTransform;

namespace {
using platform::engine::ReadValue;

// A rectangle named by a reference to its object.
RectTransform* RectOf(TemplateContext& ctx, const json& v) {
    platform::engine::SceneObject* obj = ctx.ResolveObject(v);
    if (!obj) return nullptr;
    auto* rect = dynamic_cast<RectTransform*>(&obj->transform());
    if (!rect) throw TemplateError("reference is not a rectangle");
    return rect;
}

// A material given as {"shader": name, "name": name}.
platform::engine::MaterialPtr MaterialOf(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("material is not an object");
    return std::make_shared<platform::engine::Material>(v.value("shader", std::string()), v.value("name", std::string()));
}

void ReadGuideMaskItem(GuideMaskItem& m, const json& f, TemplateContext& ctx) {
    if (f.contains("eventPermeate")) m.eventPermeate = ctx.Resolve<EventPermeate>(f["eventPermeate"]);
    if (f.contains("maskImage")) m.maskImage = ctx.Resolve<platform::uikit::Image>(f["maskImage"]);
    ReadValue(f, "minSlider", m.minSlider);
}

void ReadGuideShowItem(KDV::UI::GuideShowItem& s, const json& f, TemplateContext& ctx) {
    if (f.contains("cursor")) s.cursor = RectOf(ctx, f["cursor"]);
    if (f.contains("ring")) s.ring = RectOf(ctx, f["ring"]);
    if (f.contains("ringTip")) s.ringTip = RectOf(ctx, f["ringTip"]);
    if (f.contains("arrowList")) {
        if (!f["arrowList"].is_array()) throw TemplateError("field arrowList is not a list");
        for (const auto& v : f["arrowList"]) s.arrowList.emplace_back(RectOf(ctx, v));
    }
}

void ReadMaskController(MaskController& c, const json& f, TemplateContext& ctx) {
    if (f.contains("circleMask")) c.circleMask = ctx.Resolve<CircleMask>(f["circleMask"]);
    if (f.contains("rectMask")) c.rectMask = ctx.Resolve<RectMask>(f["rectMask"]);
    if (f.contains("rectMat")) c.rectMat = MaterialOf(f["rectMat"]);
    if (f.contains("circleMat")) c.circleMat = MaterialOf(f["circleMat"]);
    if (f.contains("canvas")) c.canvas = ctx.Resolve<platform::uikit::Canvas>(f["canvas"]);
    if (f.contains("mask")) c.mask = ctx.Resolve<platform::uikit::Image>(f["mask"]);
    if (f.contains("target")) c.target = RectOf(ctx, f["target"]);
}

void ReadMaskBase(MaskBase& m, const json& f) {
    ReadValue(f, "time", m.time);
    ReadValue(f, "isScaling", m.isScaling);
}
}  // namespace

void GuideComponentTypes::Register() {
    auto& r = ComponentRegistry::Instance();
    r.Register<GuideMaskItem>("GuideMaskItem",
                              std::function<void(GuideMaskItem&, const json&, TemplateContext&)>(ReadGuideMaskItem));
    r.Register<EventPermeate>("EventPermeate");
    r.Register<KDV::UI::GuideShowItem>(
        "GuideShowItem", std::function<void(KDV::UI::GuideShowItem&, const json&, TemplateContext&)>(ReadGuideShowItem));
    r.Register<MaskController>(
        "MaskController", std::function<void(MaskController&, const json&, TemplateContext&)>(ReadMaskController));
    r.Register<CircleMask>("CircleMask", std::function<void(CircleMask&, const json&, TemplateContext&)>(
                                             [](CircleMask& m, const json& f, TemplateContext&) { ReadMaskBase(m, f); }));
    r.Register<RectMask>("RectMask", std::function<void(RectMask&, const json&, TemplateContext&)>(
                                         [](RectMask& m, const json& f, TemplateContext&) { ReadMaskBase(m, f); }));
}
