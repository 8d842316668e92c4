/*
 * Exposes the warning overlay, its view and the type enum to scripts. Opening from a script goes
 * through WarningTip, which sets the view's type; the view's own fields come from its
 * DescribeFields list, where warningType is marked read-only.
 */
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/overlays/OverlayBindings_lua.h"
#include "ui/overlays/WarningTip.h"

namespace KDV::UI {

void BindWarningTip(platform::script::ScriptEnv& env) {
    env.BindEnum<WarningTipType>("KDV.UI.WarningTipType", {{"None", WarningTipType::None},
                                                           {"Blue", WarningTipType::Blue},
                                                           {"Red", WarningTipType::Red},
                                                           {"Alternant", WarningTipType::Alternant}});
    env.BindClass<WarningTip>("KDV.UI.WarningTip")
        .Field("warningTipPanel", &WarningTip::warningTipPanel)
        .Method("OpenWarningPanel",
                [](WarningTip* w, int warningType, float closeTime) {
                    // The number is cast as it is; a value outside the enum, such as 7, reaches
                    // the default case of WarningTipPanel::SetActive and shows neither animation.
                    w->OpenWarningPanel(static_cast<WarningTipType>(warningType), closeTime);
                })
        .Method("CloseWarningPanel", &WarningTip::CloseWarningPanel);
    platform::script::BindFields(env.BindClass<WarningTipPanel>("WarningTipPanel").Base<platform::engine::Component>())
        .Method("SetActive", &WarningTipPanel::SetActive);
}

}  // namespace KDV::UI
