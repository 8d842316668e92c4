/*
 * Steps a flip-book and finds its sprites. Enabling and disabling hook OnFrame to the Update event
 * and unhook it; OnFrame adds up unscaled time, moves currentFrame and shows it through the
 * subclass's ShowSprite. LoadAtlas supplies the atlas at once or in a later callback, and while
 * there is none, frames advance without being drawn.
 */
#include "world/frames/FrameAnimationPlayback.h"

#include <limits>

#include "assets/AssetManager.h"
#include "assets/AssetType.h"
#include "assets/SpriteAtlasExtention.h"
#include "assets/patch/PatchManager.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/Ref.h"

namespace Game {

using platform::bundles::SpriteAtlas;

float FrameAnimationPlayback::IntervalOf(int fps) {
    // With an infinite interval the timer test in OnFrame never passes, so the first frame stays;
    // a rate of 20 gives 0.05 seconds.
    return fps > 0 ? 1.0f / static_cast<float>(fps) : std::numeric_limits<float>::infinity();
}

std::string FrameAnimationPlayback::CurrentSpriteName() const {
    // With prefix "run_", startFrame 3 and currentFrame 2 this gives "run_5".
    return textureHeadName + std::to_string(startFrame + currentFrame);
}

void FrameAnimationPlayback::ShowCurrentFrame() {
    ShowSprite(KDV::Asset::SpriteAtlasExtention::GetSprite_Ex(atlas.get(), CurrentSpriteName()));
}

void FrameAnimationPlayback::LoadAtlas() {
    auto& cache = KDV::Asset::AssetManager::SpriteAtlas();
    if (KDV::Asset::PatchManager::Instance().IsPatchAlready(KDV::Asset::AssetType::SpriteAtlas)) {
        atlas = cache.GetSync(spriteAtlasAssetName);
        if (atlas) ShowCurrentFrame();
        return;
    }
    // The callback may run after the component is gone, so it holds a Ref and checks it instead of
    // using this.
    platform::engine::Ref<FrameAnimationPlayback> self(this);
    const std::string wanted = spriteAtlasAssetName;
    cache.Get(wanted, [self, wanted](std::shared_ptr<SpriteAtlas> loaded) {
        FrameAnimationPlayback* anim = self.Get();
        // A late answer counts only for a component that still shows this atlas.
        if (!anim || !anim->enabled() || !anim->HasTarget() || anim->spriteAtlasAssetName != wanted) return;
        anim->atlas = std::move(loaded);
        if (anim->atlas) anim->ShowCurrentFrame();
    });
}

void FrameAnimationPlayback::OnEnable() {
    TakeTargetWhenMissing();
    if (autoPlay) {
        interval = IntervalOf(framesPerSecond);
        LoadAtlas();
    }
    Listen(true);
}

void FrameAnimationPlayback::OnDisable() { Listen(false); }

void FrameAnimationPlayback::OnDestroy() { Listen(false); }

void FrameAnimationPlayback::Listen(bool on) {
    // Makes repeated calls harmless: OnDisable followed by OnDestroy removes the listener once.
    if (on == listening_) return;
    listening_ = on;
    auto listener = Delegate<>::Bind(this, &FrameAnimationPlayback::OnFrame);
    if (on) CSEventManager::AddListener(CSEventType::Update, listener);
    else CSEventManager::RemoveListener(CSEventType::Update, listener);
}

void FrameAnimationPlayback::OnFrame() {
    if (frameCount == 0) {
        SetEnabled(false);
        return;
    }
    currentTimer += platform::engine::Time::unscaledDeltaTime();
    if (currentTimer < interval) return;
    // One frame at most per update: the rest of the interval is dropped.
    currentTimer = 0;
    // With frameCount 3 the frames run 0, 1, 2, 0.
    if (++currentFrame >= frameCount) currentFrame = 0;
    if (atlas) ShowCurrentFrame();
}

}  // namespace Game
