/*
 * Exposes the sprite-renderer flip-book to scripts; Play is chained on by hand because the class's
 * field description covers only data members.
 */
#include "world/frames/FrameAnimation_lua.h"

#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "world/frames/FrameAnimation.h"

namespace Game {

void BindFrameAnimation(platform::script::ScriptEnv& env) {
    using C = FrameAnimation;
    platform::script::BindFields(env.BindClass<C>("FrameAnimation").Base<platform::engine::Component>())
        .Method("Play", &C::Play);
}

}  // namespace Game
