#pragma once
#include "platform/engine/Engine.h"

namespace platform::engine {

// Changing the screen's resolution and full-screen mode: the size lands in the engine's screen
// state. Per engine; main thread.
class ScreenResolution {
public:
    static constexpr TickPhase kTickPhase = TickPhase::BeforeUpdate;
    void Tick() {}

    // A size below one pixel is refused (nothing changes).
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();

private:
    bool fullScreen_ = true;
};

}  // namespace platform::engine
