#include "ui/UIComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/input/ForbidInput.h"
#include "ui/layout/GameObjectFixedScreenSize.h"
#include "ui/layout/NotchFit.h"
#include "ui/panels/PromptBoxPanel.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/text/TranslateText.h"
#include "ui/panels/UIFullScreen.h"
#include "ui/UIGlobal.h"
#include "ui/layout/UIScaleConstraint.h"
#include "ui/layout/WXMenuFitter.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;

namespace {
template <class T, class Field>
void ReadRef(const json& fields, const char* key, TemplateContext& ctx, Field& field) {
    if (fields.contains(key)) field = ctx.Resolve<T>(fields[key]);
}

void ReadObject(const json& fields, const char* key, TemplateContext& ctx,
                platform::engine::Ref<platform::engine::SceneObject>& field) {
    if (fields.contains(key)) field = ctx.ResolveObject(fields[key]);
}

using platform::engine::ReadValue;

void ReadUIGlobal(UIGlobal& g, const json& f, TemplateContext& ctx) {
    using namespace platform::uikit;
    if (f.contains("standardAdapterSize"))
        g.standardAdapterSize = {f["standardAdapterSize"].at(0).get<float>(), f["standardAdapterSize"].at(1).get<float>()};
    ReadRef<RectTransform>(f, "safeAreaRectTransform", ctx, g.safeAreaRectTransform);
    ReadRef<RectTransform>(f, "canvasRectTransform", ctx, g.canvasRectTransform);
    ReadRef<Canvas>(f, "canvas", ctx, g.canvas);
    ReadRef<EventSystem>(f, "uiEventSystem", ctx, g.uiEventSystem);
    ReadRef<platform::engine::Camera>(f, "uiCamera", ctx, g.uiCamera);
    ReadRef<CanvasScaler>(f, "canvasScaler", ctx, g.canvasScaler);
    ReadRef<ScreenBlurEffect>(f, "blurEffect", ctx, g.blurEffect);
    ReadObject(f, "block", ctx, g.block);
    ReadObject(f, "block_UIManager", ctx, g.block_UIManager);
}

void ReadCanvasAdapt(KDV::UI::CanvasAdapt& a, const json& f, TemplateContext& ctx) {
    ReadRef<platform::engine::Camera>(f, "uiCamera", ctx, a.uiCamera);
    ReadRef<platform::uikit::CanvasScaler>(f, "canvasScaler", ctx, a.canvasScaler);
    ReadRef<platform::uikit::RectTransform>(f, "safeAreaRectTransform", ctx, a.safeAreaRectTransform);
}

void ReadPromptBox(PromptBoxPanel& p, const json& f, TemplateContext& ctx) {
    using namespace platform::uikit;
    ReadObject(f, "blur", ctx, p.blur);
    ReadRef<Text>(f, "titleText", ctx, p.titleText);
    ReadRef<Text>(f, "contentText", ctx, p.contentText);
    ReadRef<Text>(f, "button1Text", ctx, p.button1Text);
    ReadRef<Button>(f, "button1", ctx, p.button1);
    ReadRef<Text>(f, "button2Text", ctx, p.button2Text);
    ReadRef<Button>(f, "button2", ctx, p.button2);
    ReadRef<CanvasGroup>(f, "canvasGroup", ctx, p.canvasGroup);
    ReadValue(f, "animationTime", p.animationTime);
}
}  // namespace

void UIComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<UIGlobal>("UIGlobal", std::function<void(UIGlobal&, const json&, TemplateContext&)>(ReadUIGlobal));
    registry.Register<KDV::UI::CanvasAdapt>(
        "CanvasAdapt", std::function<void(KDV::UI::CanvasAdapt&, const json&, TemplateContext&)>(ReadCanvasAdapt));
    registry.Register<PromptBoxPanel>(
        "PromptBoxPanel", std::function<void(PromptBoxPanel&, const json&, TemplateContext&)>(ReadPromptBox));
    registry.Register<ScreenBlurEffect>("ScreenBlurEffect");
    registry.Register<UIFullScreen>("UIFullScreen", std::function<void(UIFullScreen&, const json&, TemplateContext&)>(
                                                        [](UIFullScreen& c, const json& f, TemplateContext&) {
                                                            ReadValue(f, "allowSetSizeDelta", c.allowSetSizeDelta);
                                                        }));
    registry.Register<KDV::UI::UIScaleConstraint>(
        "UIScaleConstraint", std::function<void(KDV::UI::UIScaleConstraint&, const json&, TemplateContext&)>(
                                 [](KDV::UI::UIScaleConstraint& c, const json& f, TemplateContext&) {
                                     ReadValue(f, "isSetPosition", c.isSetPosition);
                                 }));
    registry.Register<GameObjectFixedScreenSize>("GameObjectFixedScreenSize");
    registry.Register<KDV::UI::NotchFit>(
        "NotchFit", std::function<void(KDV::UI::NotchFit&, const json&, TemplateContext&)>(
                        [](KDV::UI::NotchFit& c, const json& f, TemplateContext& ctx) {
                            for (const char* key : {"leftElements", "rightElements"}) {
                                if (!f.contains(key)) continue;
                                for (const json& ref : f[key]) {
                                    auto* rt = ctx.Resolve<platform::uikit::RectTransform>(ref);
                                    if (std::string(key) == "leftElements")
                                        c.AddLeftElement(rt);
                                    else
                                        c.AddRightElement(rt);
                                }
                            }
                        }));
    registry.Register<TranslateText>("TranslateText", std::function<void(TranslateText&, const json&, TemplateContext&)>(
                                                          [](TranslateText& c, const json& f, TemplateContext&) {
                                                              ReadValue(f, "translateKey", c.translateKey);
                                                              ReadValue(f, "hotChange", c.hotChange);
                                                          }));
    registry.Register<WXMenuFitter>("WXMenuFitter");
    registry.Register<ForbidInput>("ForbidInput");
}
