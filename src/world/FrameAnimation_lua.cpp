/*
 * Binds FrameAnimation for scripts: its own sprite renderer field here, the playback members
 * through BindFrameAnimationPlayback on the same binder.
 */
#include "world/FrameAnimation_lua.h"

#include "world/FrameAnimation.h"
#include "world/FrameAnimationPlayback_lua.h"

namespace Game {

void BindFrameAnimation(platform::script::ScriptEnv& env) {
    using C = FrameAnimation;
    auto binder = env.BindClass<C>("FrameAnimation");
    binder.Base<platform::engine::Component>().Field("spriteRenderer", &C::spriteRenderer);
    BindFrameAnimationPlayback(binder);
}

}  // namespace Game
