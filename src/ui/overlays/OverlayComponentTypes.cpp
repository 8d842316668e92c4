#include "ui/overlays/OverlayComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/uikit/Image.h"
#include "ui/overlays/FlyItem.h"
#include "ui/overlays/TipItem.h"
#include "ui/overlays/Transition.h"
#include "ui/overlays/WarningTipPanel.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;

namespace {
using platform::engine::ReadValue;

void ReadTweenAnimation(platform::tween::TweenAnimation& a, const json& f, TemplateContext&) {
    ReadValue(f, "duration", a.duration);
    ReadValue(f, "endAlpha", a.endAlpha);
    ReadValue(f, "loop", a.loop);
    ReadValue(f, "ignoreTimeScale", a.ignoreTimeScale);
}

void ReadWarningTipPanel(WarningTipPanel& p, const json& f, TemplateContext& ctx) {
    if (f.contains("m_red")) p.m_red = ctx.Resolve<platform::tween::TweenAnimation>(f["m_red"]);
    if (f.contains("m_blue")) p.m_blue = ctx.Resolve<platform::tween::TweenAnimation>(f["m_blue"]);
    if (f.contains("warningType")) p.warningType = static_cast<KDV::UI::WarningTipType>(f["warningType"].get<int>());
}

void ReadTransition(KDV::UI::Transition& t, const json& f, TemplateContext& ctx) {
    if (f.contains("bgImage")) t.bgImage = ctx.Resolve<platform::uikit::Image>(f["bgImage"]);
    ReadValue(f, "fadeIn", t.fadeIn);
    ReadValue(f, "duration", t.duration);
    ReadValue(f, "fadeOut", t.fadeOut);
}
}  // namespace

void OverlayComponentTypes::Register() {
    auto& r = ComponentRegistry::Instance();
    r.Register<platform::tween::TweenAnimation>(
        "TweenAnimation",
        std::function<void(platform::tween::TweenAnimation&, const json&, TemplateContext&)>(ReadTweenAnimation));
    r.Register<KDV::UI::TipItem>("TipItem");
    r.Register<WarningTipPanel>("WarningTipPanel",
                                std::function<void(WarningTipPanel&, const json&, TemplateContext&)>(ReadWarningTipPanel));
    r.Register<KDV::UI::Transition>(
        "Transition", std::function<void(KDV::UI::Transition&, const json&, TemplateContext&)>(ReadTransition));
    r.Register<FlyItem>("FlyItem");
}
