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
                    w->OpenWarningPanel(static_cast<WarningTipType>(warningType), closeTime);
                })
        .Method("CloseWarningPanel", &WarningTip::CloseWarningPanel);
    env.BindClass<WarningTipPanel>("WarningTipPanel")
        .Base<platform::engine::Component>()
        .Field("m_red", &WarningTipPanel::m_red)
        .Field("m_blue", &WarningTipPanel::m_blue)
        .Property("warningType", [](WarningTipPanel* p) { return static_cast<int>(p->warningType); })
        .Method("SetActive", &WarningTipPanel::SetActive);
}

}  // namespace KDV::UI
