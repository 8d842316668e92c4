// Skeleton animation tracks played by a real director over engine frames.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/animation/TimelineGraph.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/timeline/SkeletonTrackBehaviour.h"
#include "world/timeline/SkeletonTrackClip.h"
#include "world/timeline/SkeletonTrackMixerBehaviour.h"
#include "world/timeline/SkeletonTrackTrack.h"

using platform::engine::PlayableDirector;
using platform::engine::SceneObject;
using platform::engine::SkeletonAnimation;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Holds a director with an empty timeline. Tests add skeletons, tracks and clips to it and then
// call Play, after which the director drives the clips as frames are stepped.
struct SkeletonTimeline : ::testing::Test {
    kdvtest::EngineFixture fx;
    PlayableDirector* director = SceneObject::Create("cutscene")->AddComponent<PlayableDirector>();

    // The timeline must exist before AddTrack, which appends to it. Tests that need a fresh one
    // replace it.
    SkeletonTimeline() { director->playableAsset = std::make_shared<platform::engine::TimelineAsset>(); }

    // The skeleton starts on a looping "old" entry, so one that no clip has touched reads "old
    // (loop)". The 0.25 s length of "intro" decides when the change to "idle" is due.
    SkeletonAnimation* MakeSkeleton(const std::string& name) {
        auto* skeleton = SceneObject::Create(name)->AddComponent<SkeletonAnimation>();
        skeleton->AnimationState().animationLengths = {{"intro", 0.25f}, {"idle", 1.0f}};
        skeleton->AnimationState().SetAnimation(0, "old", true);
        return skeleton;
    }
    // The binding is stored against the track object, not its name. The name matters separately,
    // because clips find their skeleton through the output that carries the default track name.
    std::shared_ptr<SkeletonTrackTrack> AddTrack(const std::string& name, SkeletonAnimation* boundTo) {
        auto track = std::make_shared<SkeletonTrackTrack>();
        track->name = name;
        director->playableAsset->tracks.push_back(track);
        director->SetGenericBinding(track.get(), boundTo);
        return track;
    }
    static void AddClip(SkeletonTrackTrack& track, double start, const std::string& once, const std::string& looped) {
        auto clip = std::make_shared<SkeletonTrackClip>();
        clip->template_.palyAnimation = once;
        clip->template_.endAnimation = looped;
        track.clips.push_back({start, 1.0, clip});
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s gives 18 frames even if the
    // division yields slightly less than 18.
    void RunSeconds(double seconds) { fx.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Joins name and loop flag into one string, so a single comparison checks both. An empty track
    // gives "(none)".
    static std::string Current(SkeletonAnimation* skeleton) {
        auto* entry = skeleton->AnimationState().GetCurrent(0);
        return entry ? entry->animationName + (entry->loop ? " (loop)" : " (once)") : "(none)";
    }
};

}  // namespace

TEST_F(SkeletonTimeline, AClipPlaysItsFirstAnimationOnceWhenReachedThenLoopsTheSecond) {
    SkeletonAnimation* skeleton = MakeSkeleton("hero");
    auto track = AddTrack(SkeletonTrackBehaviour::kTrackStreamName, skeleton);
    AddClip(*track, 0.5, "intro", "idle");
    director->Play();

    // Times add up over the calls. At 0.3 s the clip at 0.5 s is still ahead; at 0.6 s the intro
    // has run for 0.1 s of its 0.25 s; at 1.0 s it has been over for about 0.25 s.
    RunSeconds(0.3);
    EXPECT_EQ(Current(skeleton), "old (loop)") << "before the clip nothing changes";
    RunSeconds(0.3);
    EXPECT_EQ(Current(skeleton), "intro (once)") << "track 0 cleared and the first animation set";
    RunSeconds(0.4);
    EXPECT_EQ(Current(skeleton), "idle (loop)") << "the completed entry hands over to the looped one";
    // This takes playback to 3.0 s, well past the one-second clip that began at 0.5 s.
    RunSeconds(2.0);
    EXPECT_EQ(Current(skeleton), "idle (loop)") << "leaving the clip keeps the loop";
}

TEST_F(SkeletonTimeline, AClipWithEitherNameMissingPlaysNothing) {
    struct Case {
        const char* once;
        const char* looped;
    };
    for (const Case c : {Case{"intro", ""}, Case{"", "idle"}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.once) + "|" + c.looped);
        SkeletonAnimation* skeleton = MakeSkeleton("hero");
        // The director is shared by all cases, so each gets a new timeline and starts again from
        // time 0. Otherwise the tracks of the case before would play too.
        director->playableAsset = std::make_shared<platform::engine::TimelineAsset>();
        auto track = AddTrack(SkeletonTrackBehaviour::kTrackStreamName, skeleton);
        AddClip(*track, 0.0, c.once, c.looped);
        director->SetTime(0);
        director->Play();
        // 0.6 s is longer than the intro, so a wrongly started first animation or a hand-over to
        // the second would both have shown by now.
        RunSeconds(0.6);
        EXPECT_EQ(Current(skeleton), "old (loop)");
    }
}

TEST_F(SkeletonTimeline, OnlyTheFirstOutputWithTheDefaultTrackNameBindsForEveryClip) {
    SkeletonAnimation* first = MakeSkeleton("first");
    SkeletonAnimation* second = MakeSkeleton("second");
    SkeletonAnimation* renamedTarget = MakeSkeleton("renamed");
    // The renamed track is added first, which shows that the target is chosen by name and not by
    // position. Track a has no clips and serves only as the first output with the default name.
    auto renamed = AddTrack("Hero Track", renamedTarget);
    auto a = AddTrack(SkeletonTrackBehaviour::kTrackStreamName, first);
    auto b = AddTrack(SkeletonTrackBehaviour::kTrackStreamName, second);
    AddClip(*renamed, 0.0, "intro", "idle");
    // The start at 0.2 s tells the clips apart. The renamed track's clip also drives the first
    // skeleton, but its intro would be over at 0.25 s, so an intro still playing at 0.3 s must
    // come from this clip.
    AddClip(*b, 0.2, "intro", "idle");
    director->Play();

    RunSeconds(0.3);
    EXPECT_EQ(Current(first), "intro (once)") << "the second track's clip drives the first bound skeleton";
    EXPECT_EQ(Current(second), "old (loop)");
    EXPECT_EQ(Current(renamedTarget), "old (loop)") << "the renamed track's own skeleton is not its target";
    (void)a;

    auto* graph = director->playableGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->graph().GetResolver(), director);
}

TEST_F(SkeletonTimeline, TimelineWithoutADefaultNamedTrackOrWithAGoneSkeletonPlaysNothingAndSurvives) {
    SkeletonAnimation* skeleton = MakeSkeleton("hero");
    auto renamed = AddTrack("Skeleton Track Track (1)", skeleton);
    // The track has a skeleton bound to it, yet the clip does not fall back on that binding when
    // no output has the default name.
    AddClip(*renamed, 0.0, "intro", "idle");
    director->Play();
    RunSeconds(0.2);
    EXPECT_EQ(Current(skeleton), "old (loop)");

    // Bound, started, then destroyed before its first animation completes.
    director->Stop();
    director->playableAsset = std::make_shared<platform::engine::TimelineAsset>();
    SkeletonAnimation* doomed = MakeSkeleton("doomed");
    auto track = AddTrack(SkeletonTrackBehaviour::kTrackStreamName, doomed);
    AddClip(*track, 0.0, "intro", "idle");
    director->Play();
    RunSeconds(0.1);
    ASSERT_EQ(Current(doomed), "intro (once)");
    // The 1.5 s that follow cover the intro's end at 0.25 s and the clip's end at 1.0 s, both with
    // the skeleton gone.
    SceneObject::Destroy(doomed->sceneObject());
    RunSeconds(1.5);
    SUCCEED();
}

TEST(SkeletonTrackParts, ClipCopiesItsTemplateReportsNoCapsAndTheMixerVisitsItsInputs) {
    kdvtest::EngineFixture fx;
    auto* director = SceneObject::Create("cutscene")->AddComponent<PlayableDirector>();
    // The graph is built by hand around the director. CreatePlayable gets a null owner below, so
    // the behaviour's pd has to come from the graph.
    platform::engine::PlayableGraph graph(director);

    SkeletonTrackClip clip;
    clip.template_.palyAnimation = "attack";
    clip.template_.endAnimation = "stand";
    EXPECT_EQ(clip.clipCaps(), platform::engine::ClipCaps::None);
    platform::engine::Playable made = clip.CreatePlayable(graph, nullptr);
    // The template is edited after the playable is made, so "attack" below proves that the
    // behaviour holds its own copy.
    clip.template_.palyAnimation = "changed later";
    auto* behaviour = made.GetBehaviour<SkeletonTrackBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->palyAnimation, "attack");
    EXPECT_EQ(behaviour->endAnimation, "stand");
    EXPECT_EQ(behaviour->pd.Get(), director);
    EXPECT_EQ(behaviour->SKA.Get(), nullptr) << "the director has no timeline to bind from";

    SkeletonTrackTrack track;
    platform::engine::Playable mixer = track.CreateTrackMixer(graph, nullptr, 3);
    EXPECT_EQ(mixer.GetInputCount(), 3);
    auto* mixing = mixer.GetBehaviour<SkeletonTrackMixerBehaviour>();
    ASSERT_NE(mixing, nullptr);
    // Inputs 1 and 2 stay unconnected, so the mixer must also cope with empty inputs when it goes
    // through them.
    mixer.ConnectInput(0, made, 1.0f);
    SkeletonAnimation* skeleton = SceneObject::Create("hero")->AddComponent<SkeletonAnimation>();
    mixing->ProcessFrame(mixer, {}, skeleton);
    // A director is passed where a skeleton is expected, so the mixer must accept bound data of
    // another type.
    mixing->ProcessFrame(mixer, {}, director);
    // This skeleton was made without MakeSkeleton and has no "old" entry, so null means untouched.
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0), nullptr) << "the mixer changes nothing";
}
