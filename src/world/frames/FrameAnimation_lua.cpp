#include "world/frames/FrameAnimation_lua.h"

#include "world/frames/FrameAnimation.h"
#include "world/frames/FrameAnimationPlayback_lua.h"

namespace Game {

void BindFrameAnimation(platform::script::ScriptEnv& env) {
    using C = FrameAnimation;
    auto binder = env.BindClass<C>("FrameAnimation");
    binder.Base<platform::engine::Component>().Field("spriteRenderer", &C::spriteRenderer);
    BindFrameAnimationPlayback(binder);
}

}  // namespace Game
