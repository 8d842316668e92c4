/*
 * Binds UIFrameAnimation for scripts as a Component with its settings, its running state and Play.
 * The members are bound as plain fields, so a script that writes currentFrame or currentTimer
 * changes the component's state directly, without passing through Play.
 */
#include "world/UIFrameAnimation_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/UIFrameAnimation.h"

namespace Game {

void BindUIFrameAnimation(platform::script::ScriptEnv& env) {
    using C = UIFrameAnimation;
    env.BindClass<C>("UIFrameAnimation")
        .Base<platform::engine::Component>()
        .Field("image", &C::image)
        .Field("autoPlay", &C::autoPlay)
        .Field("spriteAtlasAssetName", &C::spriteAtlasAssetName)
        .Field("textureHeadName", &C::textureHeadName)
        .Field("frameCount", &C::frameCount)
        .Field("framesPerSecond", &C::framesPerSecond)
        .Field("startFrame", &C::startFrame)
        .Field("currentFrame", &C::currentFrame)
        .Field("interval", &C::interval)
        .Field("currentTimer", &C::currentTimer)
        .Method("Play", &C::Play);
}

}  // namespace Game
