#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::engine {

// The quality levels of the build, by name, and the current one. Per engine; main thread.
class QualitySettings {
public:
    static constexpr TickPhase kTickPhase = TickPhase::BeforeUpdate;
    void Tick() {}

    static const std::vector<std::string>& names();
    // Replaces the levels; the current level is kept within them (0 for a build without any).
    static void SetNames(std::vector<std::string> levelNames);
    static int GetQualityLevel();
    // Clamped to the levels.
    static void SetQualityLevel(int level);
    // One step up or down; nothing beyond the last or first level.
    static void IncreaseLevel();
    static void DecreaseLevel();

private:
    static QualitySettings& Current();
    std::vector<std::string> names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level_ = 3;
};

}  // namespace platform::engine
