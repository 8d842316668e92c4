#include "world/frames/UIFrameAnimation_lua.h"

#include "world/frames/UIFrameAnimation.h"
#include "world/frames/FrameAnimationPlayback_lua.h"

namespace Game {

void BindUIFrameAnimation(platform::script::ScriptEnv& env) {
    using C = UIFrameAnimation;
    auto binder = env.BindClass<C>("UIFrameAnimation");
    binder.Base<platform::engine::Component>().Field("image", &C::image);
    BindFrameAnimationPlayback(binder);
}

}  // namespace Game
