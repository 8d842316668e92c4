#include "ui/layout/UILayoutComponentTypes.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Slider.h"
#include "ui/layout/ContentSizeFitterExtend.h"
#include "ui/layout/DoubleProgress.h"
#include "ui/layout/DragFollow.h"
#include "ui/layout/ImageExtend.h"
#include "ui/text/NumberChange.h"
#include "ui/layout/RectTransformFollow.h"
#include "ui/text/TypewriterEffect.h"
#include "ui/layout/UIAnnularListView.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;

namespace {
using platform::engine::ReadEnum;
using platform::engine::ReadValue;


void Vector(const json& f, const char* key, platform::engine::Vector2& field) {
    if (f.contains(key)) field = {f[key].at(0).get<float>(), f[key].at(1).get<float>()};
}

template <class T>
void Ref(const json& f, const char* key, TemplateContext& ctx, platform::engine::Ref<T>& field) {
    if (f.contains(key)) field = ctx.Resolve<T>(f[key]);
}

void Object(const json& f, const char* key, TemplateContext& ctx,
            platform::engine::Ref<platform::engine::SceneObject>& field) {
    if (f.contains(key)) field = ctx.ResolveObject(f[key]);
}

template <class T>
void Add(const std::string& name, std::function<void(T&, const json&, TemplateContext&)> reader) {
    ComponentRegistry::Instance().Register<T>(name, std::move(reader));
}

void ReadFitterExtend(ContentSizeFitterExtend& c, const json& f, TemplateContext&) {
    ReadValue(f, "maxWidth", c.maxWidth);
    ReadValue(f, "maxHeight", c.maxHeight);
    ReadValue(f, "autoDirFitter", c.autoDirFitter);
    ReadEnum(f, "priorDir", c.priorDir);
    ReadValue(f, "initWidth", c.initWidth);
    ReadValue(f, "initHeight", c.initHeight);
}

void ReadAnnular(UIAnnularListView& c, const json& f, TemplateContext&) {
    ReadValue(f, "isLoop", c.isLoop);
    ReadValue(f, "startAngle", c.startAngle);
    ReadValue(f, "endAngle", c.endAngle);
    ReadValue(f, "radius", c.radius);
    Vector(f, "offset", c.offset);
}

void ReadDoubleProgress(DoubleProgress& c, const json& f, TemplateContext& ctx) {
    Ref(f, "outerProgress", ctx, c.outerProgress);
    Ref(f, "innerProgress", ctx, c.innerProgress);
    ReadValue(f, "isAuto", c.isAuto);
    ReadEnum(f, "changeType", c.changeType);
    ReadValue(f, "speed", c.speed);
    ReadValue(f, "changeTime", c.changeTime);
    ReadValue(f, "delayChangeTime", c.delayChangeTime);
}

void ReadImageExtend(ImageExtend& c, const json& f, TemplateContext& ctx) {
    Object(f, "normalNode", ctx, c.normalNode);
    Object(f, "fillNode", ctx, c.fillNode);
    Object(f, "effectNode", ctx, c.effectNode);
    ReadValue(f, "effectShowTime", c.effectShowTime);
}

void ReadNumberChange(NumberChange& c, const json& f, TemplateContext&) {
    ReadValue(f, "mDefaultNumber", c.mDefaultNumber);
    ReadValue(f, "mChangeTime", c.mChangeTime);
}

void ReadSlider(platform::uikit::Slider& c, const json& f, TemplateContext&) {
    ReadValue(f, "minValue", c.minValue);
    ReadValue(f, "maxValue", c.maxValue);
    ReadValue(f, "wholeNumbers", c.wholeNumbers);
    if (f.contains("value")) c.SetValueWithoutNotify(f["value"].get<float>());
}

void ReadSpriteRenderer(platform::engine::SpriteRenderer& c, const json& f, TemplateContext&) {
    if (f.contains("size")) c.SetSize({f["size"].at(0).get<float>(), f["size"].at(1).get<float>()});
}
}  // namespace

void UILayoutComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    Add<ContentSizeFitterExtend>("ContentSizeFitterExtend", ReadFitterExtend);
    Add<UIAnnularListView>("UIAnnularListView", ReadAnnular);
    Add<RectTransformFollow>("RectTransformFollow", [](RectTransformFollow& c, const json& f, TemplateContext& ctx) {
        Ref(f, "target", ctx, c.target);
    });
    registry.Register<DragFollow>("DragFollow");
    Add<DoubleProgress>("DoubleProgress", ReadDoubleProgress);
    Add<ImageExtend>("ImageExtend", ReadImageExtend);
    Add<NumberChange>("NumberChange", ReadNumberChange);
    registry.Register<TypewriterEffect>("TypewriterEffect");
    // The toolkit's own list may come to hold these; its entries win.
    if (!registry.Has("Slider")) Add<platform::uikit::Slider>("Slider", ReadSlider);
    if (!registry.Has("Mask"))
        Add<platform::uikit::Mask>("Mask", [](platform::uikit::Mask& c, const json& f, TemplateContext&) {
            ReadValue(f, "showMaskGraphic", c.showMaskGraphic);
        });
    if (!registry.Has("SpriteRenderer")) Add<platform::engine::SpriteRenderer>("SpriteRenderer", ReadSpriteRenderer);
}
