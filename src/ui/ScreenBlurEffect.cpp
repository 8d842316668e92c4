/*
 * Makes a screen-sized texture per request and counts those not yet handed back.
 */
#include "ui/ScreenBlurEffect.h"

#include "platform/engine/Engine.h"

void ScreenBlurEffect::EnableBlurRender() {
    const auto& screen = platform::engine::Engine::Current().screen();
    curBlurRT = std::make_shared<platform::engine::Texture>("ScreenBlur", screen.width, screen.height, true);
    ++live_;
}

void ScreenBlurEffect::ReleaseBlurRT(const platform::engine::TexturePtr& rt) {
    if (!rt) return;
    // A texture from an earlier request may come back after a newer one was made, which then stays
    // current.
    if (rt == curBlurRT) curBlurRT.reset();
    --live_;
}
