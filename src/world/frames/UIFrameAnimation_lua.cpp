/*
 * Exposes the interface-image flip-book to scripts, with Play chained after the fields because it
 * is a method, not a described field.
 */
#include "world/frames/UIFrameAnimation_lua.h"

#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "world/frames/UIFrameAnimation.h"

namespace Game {

void BindUIFrameAnimation(platform::script::ScriptEnv& env) {
    using C = UIFrameAnimation;
    platform::script::BindFields(env.BindClass<C>("UIFrameAnimation").Base<platform::engine::Component>())
        .Method("Play", &C::Play);
}

}  // namespace Game
