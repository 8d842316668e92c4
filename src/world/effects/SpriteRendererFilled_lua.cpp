/*
 * Registers the fill component for scripts; a small lambda passes the script's callback on to
 * SetFill, which returns at once while the fill runs on.
 */
#include "world/effects/SpriteRendererFilled_lua.h"

#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/SpriteRendererFilled.h"

void BindSpriteRendererFilled(platform::script::ScriptEnv& env) {
    using C = SpriteRendererFilled;
    env.BindClass<C>("SpriteRendererFilled")
        .Base<platform::engine::Component>()
        .Method("SetFill", [](C* c, float current, float duration, std::function<void()> callback) {
            c->SetFill(current, duration, std::move(callback));
        });
}
