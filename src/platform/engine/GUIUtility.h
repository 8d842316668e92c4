#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace platform::engine {

// The device's copy buffer (clipboard). Per engine; main thread.
class GUIUtility {
public:
    static constexpr TickPhase kTickPhase = TickPhase::BeforeUpdate;
    void Tick() {}

    static std::string systemCopyBuffer();
    static void SetSystemCopyBuffer(const std::string& text);

private:
    std::string buffer_;
};

}  // namespace platform::engine
