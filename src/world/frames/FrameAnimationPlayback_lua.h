/*
 * Binds the shared playback fields and Play to a script class, then returns the binder so that the
 * caller can chain more. Play is taken from C because the playback base declares none, so C has to
 * provide one.
 */
#pragma once
#include "platform/script/ScriptEnv.h"
#include "world/frames/FrameAnimationPlayback.h"

namespace Game {

// The settings and playback state both frame animations show the scripts.
template <class C>
platform::script::ClassBinder<C>& BindFrameAnimationPlayback(platform::script::ClassBinder<C>& binder) {
    return binder.Field("autoPlay", &C::autoPlay)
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
