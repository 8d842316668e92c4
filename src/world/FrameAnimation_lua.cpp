#include "world/FrameAnimation_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/FrameAnimation.h"

namespace Game {

void BindFrameAnimation(platform::script::ScriptEnv& env) {
    using C = FrameAnimation;
    env.BindClass<C>("FrameAnimation")
        .Base<platform::engine::Component>()
        .Field("spriteRenderer", &C::spriteRenderer)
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
