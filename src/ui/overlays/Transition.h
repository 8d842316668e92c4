#pragma once
#include <functional>
#include <memory>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/templates/FieldUse.h"

class TimerData;

namespace platform::uikit {
class Image;
}

namespace KDV::UI {

// Fade-to-black overlay: fades its full-screen image in, reports the black screen, holds,
// reports the end of the hold, fades out and destroys its object. All on scaled time.
class Transition : public platform::engine::Component {
public:
    using Action = std::function<void()>;
    static inline const platform::engine::Color Black{0, 0, 0, 1};

    platform::engine::Ref<platform::uikit::Image> bgImage;
    float fadeIn = 0.2f;
    float duration = 1;
    float fadeOut = 0.5f;
    Action endCallback;
    Action blackCallback;

    // The callbacks come with SetParams, never with templates or copies.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("bgImage", &Transition::bgImage, Authored);
        d.Field("fadeIn", &Transition::fadeIn, Authored);
        d.Field("duration", &Transition::duration, Authored);
        d.Field("fadeOut", &Transition::fadeOut, Authored);
    }

    // Call before the component's first frame, or the defaults apply.
    void SetParams(float duration, float fadeIn, float fadeOut, Action endCallback, Action blackCallback);

    void Start() override { Play(); }
    void OnDestroy() override;

private:
    void Play();
    void OnBlack();
    void WaitTime();
    platform::engine::Routine Delay();
    void DestroyThis();
    static void Run(const Action& action);

    std::shared_ptr<TimerData> holdTimer_;
};

}  // namespace KDV::UI
