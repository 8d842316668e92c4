#include "ui/UIComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/TemplateContext.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/CanvasAdapt.h"
#include "ui/ForbidInput.h"
#include "ui/GameObjectFixedScreenSize.h"
#include "ui/NotchFit.h"
#include "ui/PromptBoxPanel.h"
#include "ui/ScreenBlurEffect.h"
#include "ui/TranslateText.h"
#include "ui/UIFullScreen.h"
#include "ui/UIGlobal.h"
#include "ui/UIScaleConstraint.h"
#include "ui/WXMenuFitter.h"

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;

namespace {
// The edge elements go in through the component's own adders, which keep out duplicates.
template <void (KDV::UI::NotchFit::*Add)(platform::uikit::RectTransform*)>
void ReadElements(KDV::UI::NotchFit& c, const json& refs, TemplateContext& ctx) {
    for (const json& ref : refs) (c.*Add)(ctx.Resolve<platform::uikit::RectTransform>(ref));
}
}  // namespace

void UIComponentTypes::Register() {
    FieldList<UIGlobal>::Register("UIGlobal");
    FieldList<KDV::UI::CanvasAdapt>::Register("CanvasAdapt");
    FieldList<PromptBoxPanel>::Register("PromptBoxPanel");
    FieldList<ScreenBlurEffect>::Register("ScreenBlurEffect");
    FieldList<UIFullScreen>::Register("UIFullScreen");
    FieldList<KDV::UI::UIScaleConstraint>::Register("UIScaleConstraint");
    FieldList<GameObjectFixedScreenSize>::Register("GameObjectFixedScreenSize");
    FieldList<KDV::UI::NotchFit>::Register(
        "NotchFit", {.hooks = FieldList<KDV::UI::NotchFit>::Hooks()
                                  .Read("leftElements", ReadElements<&KDV::UI::NotchFit::AddLeftElement>)
                                  .Read("rightElements", ReadElements<&KDV::UI::NotchFit::AddRightElement>)});
    FieldList<TranslateText>::Register("TranslateText");
    FieldList<WXMenuFitter>::Register("WXMenuFitter");
    FieldList<ForbidInput>::Register("ForbidInput");
}
