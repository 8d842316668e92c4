/*
 * Keeps the current quality level as an index into a list of names, both in one object fetched
 * through the engine service. Every later change of level goes through SetQualityLevel, which does
 * the clamping.
 */
#include "platform/engine/render/QualitySettings.h"

#include <algorithm>

#include "platform/engine/EngineService.h"

namespace platform::engine {

QualitySettings& QualitySettings::Current() { return EngineService<QualitySettings>::Get(); }

const std::vector<std::string>& QualitySettings::names() { return Current().names_; }

void QualitySettings::SetNames(std::vector<std::string> levelNames) {
    QualitySettings& settings = Current();
    settings.names_ = std::move(levelNames);
    // Fits the old index to the new list: level 3 with two names becomes 1.
    SetQualityLevel(settings.level_);
}

int QualitySettings::GetQualityLevel() { return Current().level_; }

void QualitySettings::SetQualityLevel(int level) {
    QualitySettings& settings = Current();
    const int last = static_cast<int>(settings.names_.size()) - 1;
    // std::clamp needs its low bound no higher than its high one, and an empty list makes last -1.
    settings.level_ = last < 0 ? 0 : std::clamp(level, 0, last);  // no levels: stays at 0
}

void QualitySettings::IncreaseLevel() { SetQualityLevel(GetQualityLevel() + 1); }

void QualitySettings::DecreaseLevel() { SetQualityLevel(GetQualityLevel() - 1); }

}  // namespace platform::engine
