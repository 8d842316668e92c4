#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"

// The screen blur on the interface camera, in its least form: a request makes a fresh
// blurred still of the screen (a temporary render texture) that the requester takes from
// curBlurRT and hands back when it no longer shows it.
class ScreenBlurEffect : public platform::engine::Component {
public:
    platform::engine::TexturePtr curBlurRT;

    void EnableBlurRender();
    void ReleaseBlurRT(const platform::engine::TexturePtr& rt);
    // Temporary textures made and not yet released (tests check the releases).
    int liveBlurTextures() const { return live_; }

private:
    int live_ = 0;
};
