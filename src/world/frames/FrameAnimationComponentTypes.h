#pragma once

namespace Game {

// The template entries "FrameAnimation" (spriteRenderer as a reference) and "UIFrameAnimation"
// (image as a reference), each with autoPlay, spriteAtlasAssetName, textureHeadName,
// frameCount, framesPerSecond and startFrame. Call once at start-up.
struct FrameAnimationComponentTypes {
    static void Register();
};

}  // namespace Game
