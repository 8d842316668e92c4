/*
 * Steps the engine's quality level down or up and shows its name. The level stays in
 * QualitySettings, and both click handlers read it back through Refresh after the step.
 */
#include "ui/debug/Option_Quality.h"

#include "platform/engine/render/QualitySettings.h"
#include "ui/debug/DebugOptionUtil.h"

using platform::engine::QualitySettings;

void Option_Quality::Start() {
    DebugOptionUtil::BindClick(decreaseButton, *this, &Option_Quality::OnDecrease);
    DebugOptionUtil::BindClick(increaseButton, *this, &Option_Quality::OnIncrease);
}

// The level is read again whenever the entry is enabled, since it may have changed elsewhere
// meanwhile.
void Option_Quality::OnEnable() { Refresh(); }

void Option_Quality::OnDecrease() {
    QualitySettings::DecreaseLevel();
    Refresh();
}

void Option_Quality::OnIncrease() {
    QualitySettings::IncreaseLevel();
    Refresh();
}

void Option_Quality::Refresh() { DebugOptionUtil::SetLabel(currentQuality, LevelText()); }

std::string Option_Quality::LevelText() {
    const std::vector<std::string>& names = QualitySettings::names();
    const int level = QualitySettings::GetQualityLevel();
    if (level < 0 || level >= static_cast<int>(names.size())) return {};  // no named levels: no label
    std::string text = names[static_cast<size_t>(level)];
    // This test comes first, so with a single level, which is both first and last, the lowest mark
    // is shown. With three names, level 2 gets the highest mark and level 1 none.
    if (level == 0) return text + " [最低]";
    if (level == static_cast<int>(names.size()) - 1) return text + " [最高]";
    return text;
}
