#include "ui/effects/ScreenBlurEffect.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/render/RenderTexturePool.h"

using platform::engine::Graphics;
using platform::engine::RenderTexturePool;
using platform::engine::TexturePtr;

void ScreenBlurEffect::EnableBlurRender(std::function<void()> /*callback*/) {
    const int64_t frame = platform::engine::Time::frameCount();
    if (frameCount == frame) return;
    SetEnabled(true);
    frameCount = frame;
    // The headless screen has a size, not a picture, so the read-back is made here at once:
    // callers ask either before their end-of-frame wait or from inside it, and both find
    // the still in curBlurRT when the wait ends.
    const auto& screen = platform::engine::Engine::Current().screen();
    CaptureStep(std::make_shared<platform::engine::Texture>("Screenshot", screen.width, screen.height));
}

void ScreenBlurEffect::CaptureStep(TexturePtr src) {
    // A divisor below 1 would divide by zero or grow the still; the smallest sound one is 1.
    const int downSample = blur_down_sample > 0 ? blur_down_sample : 1;
    const int w = src->width() / downSample;
    const int h = src->height() / downSample;
    TexturePtr dest = RenderTexturePool::GetTemporary(w, h, 0);
    Graphics::Blit(src, dest);
    if (!blur_mat && blur_iteration > 0)
        platform::engine::EngineLog::Warning("ScreenBlurEffect: no blur material, the still is only shrunk");
    for (int i = 1; i <= blur_iteration && blur_mat; ++i) {
        blur_mat->SetFloat("_BlurSize", blur_size * (1 + blur_spread * static_cast<float>(i)));
        temp_rt = RenderTexturePool::GetTemporary(w, h, 0);
        Graphics::Blit(dest, temp_rt, blur_mat, BLUR_HOR_PASS);
        Graphics::Blit(temp_rt, dest, blur_mat, BLUR_VER_PASS);
        RenderTexturePool::ReleaseTemporary(temp_rt);
        temp_rt.reset();
    }
    src.reset();
    curBlurRT = dest;
    ++live_;
    render_blur_effect = false;
    SetEnabled(false);
}

void ScreenBlurEffect::ReleaseBlurRT(const TexturePtr& rt) {
    if (!rt) return;
    // A texture handed back twice, or never lent, is not counted again.
    if (!RenderTexturePool::ReleaseTemporary(rt)) return;
    if (rt == curBlurRT) curBlurRT.reset();  // the pool may lend it out again
    --live_;
}

void ScreenBlurEffect::DisabledBlurRender() {
    render_blur_effect = false;
    SetEnabled(false);
}
