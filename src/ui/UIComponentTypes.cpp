/*
 * Registers the interface components with the template system, so that a template can name a type
 * and have its fields filled in. Most types need nothing beyond their field list. NotchFit also
 * gets read hooks for its two edge lists, which resolve the template's references and pass them to
 * the component one by one.
 */
#include "ui/UIComponentTypes.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/input/ForbidInput.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/layout/GameObjectFixedScreenSize.h"
#include "ui/layout/NotchFit.h"
#include "ui/layout/UIScaleConstraint.h"
#include "ui/layout/WXMenuFitter.h"
#include "ui/panels/PromptBoxPanel.h"
#include "ui/panels/UIFullScreen.h"
#include "ui/text/TranslateText.h"

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;

namespace {
// The edge elements go in through the component's own adders, which keep out duplicates.
template <void (KDV::UI::NotchFit::*Add)(platform::uikit::RectTransform*)>
void ReadElements(KDV::UI::NotchFit& c, const json& refs, TemplateContext& ctx) {
    // The adder is a template argument, so one reader serves both edges and still converts to a
    // plain hook function. References are resolved through the context and added in the order they
    // are listed; an empty or null list adds nothing, because the JSON library's loop makes no
    // step over either.
    for (const json& ref : refs) (c.*Add)(ctx.Resolve<platform::uikit::RectTransform>(ref));
}
}  // namespace

// The strings are the keys by which templates find the types, without any namespace:
// KDV::UI::CanvasAdapt is plain CanvasAdapt. Changing one means changing the templates that use
// it.
void UIComponentTypes::Register() {
    FieldList<UIGlobal>::Register("UIGlobal");
    FieldList<KDV::UI::CanvasAdapt>::Register("CanvasAdapt");
    FieldList<PromptBoxPanel>::Register("PromptBoxPanel");
    FieldList<ScreenBlurEffect>::Register("ScreenBlurEffect");
    FieldList<UIFullScreen>::Register("UIFullScreen");
    FieldList<KDV::UI::UIScaleConstraint>::Register("UIScaleConstraint");
    FieldList<GameObjectFixedScreenSize>::Register("GameObjectFixedScreenSize");
    // The hook names must match the template's keys exactly, and each must stay paired with the
    // adder of its own edge.
    FieldList<KDV::UI::NotchFit>::Register(
        "NotchFit", {.hooks = FieldList<KDV::UI::NotchFit>::Hooks()
                                  .Read("leftElements", ReadElements<&KDV::UI::NotchFit::AddLeftElement>)
                                  .Read("rightElements", ReadElements<&KDV::UI::NotchFit::AddRightElement>)});
    FieldList<TranslateText>::Register("TranslateText");
    FieldList<WXMenuFitter>::Register("WXMenuFitter");
    FieldList<ForbidInput>::Register("ForbidInput");
}
