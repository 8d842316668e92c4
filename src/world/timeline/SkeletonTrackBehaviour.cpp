/*
 * Finds the track's skeleton when the playable is created and starts the two-step animation when
 * the clip begins. SKA links the two steps: if no output matches or the binding is another type,
 * it stays null and playing does nothing.
 */
#include "world/timeline/SkeletonTrackBehaviour.h"

using platform::engine::SkeletonAnimation;

void SkeletonTrackBehaviour::OnPlayableCreate(platform::engine::Playable& playable) {
    platform::engine::PlayableGraph* graph = playable.GetGraph();
    pd = graph ? graph->GetResolver() : nullptr;
    if (!pd || !pd->playableAsset) return;
    for (const auto& output : pd->playableAsset->outputs()) {
        if (output.streamName != kTrackStreamName) continue;
        SKA = dynamic_cast<SkeletonAnimation*>(pd->GetGenericBinding(output.sourceObject));
        return;
    }
}

void SkeletonTrackBehaviour::OnBehaviourPlay(platform::engine::Playable&, const platform::engine::FrameData&) {
    // Both names are required; with either one empty the skeleton's current animation is left
    // alone.
    if (palyAnimation.empty() || endAnimation.empty()) return;
    SkeletonAnimation* skeleton = SKA.Get();
    if (!skeleton) return;  // the track is bound to nothing that can play
    auto& state = skeleton->AnimationState();
    state.ClearTrack(0);
    auto entry = state.SetAnimation(0, palyAnimation, false);
    platform::engine::Ref<SkeletonAnimation> target = SKA;
    // The completion handler can run after this behaviour is gone, so it captures copies instead
    // of this.
    const std::string loopName = endAnimation;
    entry->Complete.push_back([target, loopName](platform::engine::SkeletonTrackEntry*) {
        if (SkeletonAnimation* live = target.Get()) live->AnimationState().SetAnimation(0, loopName, true);
    });
}
