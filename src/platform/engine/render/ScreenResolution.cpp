/*
 * Splits a resolution change between the engine's screen, which takes the size, and this
 * per-engine service, which keeps the full-screen flag.
 */
#include "platform/engine/render/ScreenResolution.h"

#include "platform/engine/EngineService.h"

namespace platform::engine {

void ScreenResolution::SetResolution(int width, int height, bool fullScreen) {
    // Checked before either write, so 1920x0 leaves the full-screen flag unchanged too.
    if (width < 1 || height < 1) return;
    Engine::Current().screen().SetSize(width, height);
    EngineService<ScreenResolution>::Get().fullScreen_ = fullScreen;
}

bool ScreenResolution::fullScreen() { return EngineService<ScreenResolution>::Get().fullScreen_; }

}  // namespace platform::engine
