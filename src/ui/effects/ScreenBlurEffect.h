#pragma once
#include <functional>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// The screen blur on the interface camera: a request makes a blurred still of the screen (a
// temporary render texture, a fifth of the screen each way by default) that the requester
// takes from curBlurRT and hands back to ReleaseBlurRT when it no longer shows it. One still
// per frame: requests later in the same frame share it. This component never releases a still.
class ScreenBlurEffect : public platform::engine::Component {
public:
    static constexpr int BLUR_HOR_PASS = 0;
    static constexpr int BLUR_VER_PASS = 1;

    template <class D>
    static void DescribeFields(D&) {}

    bool is_support = true;
    platform::engine::TexturePtr curBlurRT;
    platform::engine::TexturePtr temp_rt;
    platform::engine::MaterialPtr blur_mat;
    float blur_size = 1;
    int blur_iteration = 3;
    float blur_spread = 0.1f;
    int blur_down_sample = 5;
    int cur_iterate_num = 1;
    bool render_blur_effect = false;
    int64_t frameCount = 0;

    // The callback is not used (callers pass none).
    void EnableBlurRender(std::function<void()> callback = nullptr);
    void ReleaseBlurRT(const platform::engine::TexturePtr& rt);
    void DisabledBlurRender();

    // Stills made and not yet handed back (tests check the releases).
    int liveBlurTextures() const { return live_; }

private:
    void CaptureStep(platform::engine::TexturePtr src);

    int live_ = 0;
};
