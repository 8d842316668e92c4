/*
 * Binds the opening video's static entry points for scripts. The two statics go through lambdas
 * that read and write the C++ variables themselves, so scripts and the player work on the same
 * state.
 */
#include "world/video/CGPlayer_lua.h"

#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "world/video/CGPlayer.h"

void BindCGPlayer(platform::script::ScriptEnv& env) {
    env.BindClass<CGPlayer>("CGPlayer")
        .Base<platform::engine::Component>()
        .StaticFunction("Play", [](int64_t gameUid) { return CGPlayer::Play(gameUid); })
        .StaticProperty(
            "IsRunning", [] { return CGPlayer::IsRunning; }, [](bool value) { CGPlayer::IsRunning = value; })
        .StaticProperty(
            "OnPlayEndCallback", [] { return CGPlayer::OnPlayEndCallback; },
            [](std::function<void()> fn) { CGPlayer::OnPlayEndCallback = std::move(fn); });
}
