/*
 * Exposes the tip queue to scripts as KDV.UI.Tip. Scripts can set pauseTips and queue or clear
 * tips, while the timing and layout values are bound with getters only. Optional arguments let one
 * script method cover both C++ forms of ShowTip.
 */
#include <optional>

#include "platform/script/ScriptEnv.h"
#include "ui/overlays/OverlayBindings_lua.h"
#include "ui/overlays/Tip.h"

namespace KDV::UI {

void BindTip(platform::script::ScriptEnv& env) {
    env.BindClass<Tip>("KDV.UI.Tip")
        .Field("pauseTips", &Tip::pauseTips)
        .Property("interval", [](Tip* t) { return t->interval; })
        .Property("maxShowTime", [](Tip* t) { return t->maxShowTime; })
        .Property("maxNum", [](Tip* t) { return t->maxNum; })
        .Property("baseY", [](Tip* t) { return t->baseY; })
        .Property("cellHeight", [](Tip* t) { return t->cellHeight; })
        .Property("cellSpacing", [](Tip* t) { return t->cellSpacing; })
        .Method("ShowTip",
                [](Tip* t, std::string content, std::optional<std::string> effectName, std::optional<float> offsetX,
                   std::optional<float> floatY) {
                    // Without an effect name the offsets are ignored; with one, a missing offset
                    // counts as 0.
                    if (!effectName) t->ShowTip(content);
                    else t->ShowTip(content, *effectName, offsetX.value_or(0), floatY.value_or(0));
                })
        .Method("ShowTip_Resource",
                [](Tip* t, std::optional<std::string> s1, std::optional<std::string> s2, std::optional<std::string> s3,
                   std::optional<std::string> s4) {
                    // Missing texts become empty strings, so the old labels of a reused view are
                    // blanked.
                    t->ShowTip_Resource(s1.value_or(""), s2.value_or(""), s3.value_or(""), s4.value_or(""));
                })
        .Method("ClearTips", &Tip::ClearTips)
        .Method("SetTipPause", &Tip::SetTipPause);
}

}  // namespace KDV::UI
