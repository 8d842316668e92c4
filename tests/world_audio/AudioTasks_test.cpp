/*
 * Single sounds are followed from PlayAudio through loading, playing, pausing and ending to their
 * return to the pool. PlayAudio gives an id that GetAudio turns into the task while the sound is
 * alive; a running task sits in mExecuteList and an idle one in mLeisureQueue. A source's end is
 * noticed by the task in a later frame, so many tests step one frame more after the source stops.
 * The last tests cover placed sources that follow the manager through an adapter, and tasks
 * destroyed after the application quits.
 */
#include "AudioFixture.h"

#include "world/audio/AudioSourceAdapter.h"

using namespace audiotest;
using platform::engine::LogType;

namespace {
struct TaskTest : AudioFixture {
    TaskTest() { Build(); }
    // Frames until the source stops playing by itself; the count of frames stepped.
    int FramesUntilSourceStops(AudioSource* source, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            // The frame comes before the check, so a source that stops in the first frame gives 1.
            Frames(1);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }
};
}  // namespace

TEST_F(TaskTest, AOnceSoundEndsByItselfOneFrameAfterItsSourceStopsAndGoesBackToThePool) {
    const uint32_t id = manager->PlayAudio(2, nullptr, 0);
    AudioTask* task = manager->GetAudio(id);
    // Task and source pointers are taken while the id is valid, because GetAudio gives null once
    // the sound is over. The task object itself survives in the pool and can still be read.
    AudioSource* source = task->audioSource.Get();
    ASSERT_TRUE(source->isPlaying());
    const int frames = FramesUntilSourceStops(source);
    // Two frames of tolerance absorb the rounding of the clip length to whole frames.
    EXPECT_NEAR(frames * kDt, kClip, 2 * kDt);  // playback ran on the frame clock
    EXPECT_EQ(manager->GetAudio(id), task);     // not yet seen
    Frames(1);
    EXPECT_EQ(manager->GetAudio(id), nullptr);
    EXPECT_EQ(task->state, AudioState::Over);
    ASSERT_EQ(manager->mLeisureQueue.size(), 1u);
    EXPECT_EQ(manager->mLeisureQueue.front().Get(), task);
    EXPECT_FALSE(manager->IsExistSoundActive(2));
}

TEST_F(TaskTest, ALoopedSoundRestartsFromItsClipLoadInTheFrameItEnds) {
    const uint32_t id = manager->PlayAudio(3, nullptr, 0);
    AudioSource* source = SourceOf(id);
    FramesUntilSourceStops(source);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    // A play count of 2 shows that the task started the source again, rather than the source
    // looping on its own.
    EXPECT_EQ(source->playCount(), 2);
    EXPECT_EQ(manager->GetAudio(id)->state, AudioState::Playing);
    // LoopByRandom repeats the same clip too.
    const uint32_t random = manager->PlayAudio(10, nullptr, 0);
    FramesUntilSourceStops(SourceOf(random));
    Frames(1);
    EXPECT_EQ(SourceOf(random)->playCount(), 2);
}

TEST_F(TaskTest, APausedSoundIsNotEndedAndResumingPlaysItOn) {
    const uint32_t id = manager->PlayAudio(2, nullptr, 0);
    Frames(10);
    manager->PauseAudio(id);
    AudioTask* task = manager->GetAudio(id);
    EXPECT_EQ(task->state, AudioState::Pause);
    const double at = task->audioSource->time();
    // Longer than the whole clip: a paused source does not play either, and the task must not take
    // that for the end.
    Frames(static_cast<int>(kClip / kDt) + 10);
    EXPECT_EQ(manager->GetAudio(id), task);
    EXPECT_EQ(task->audioSource->time(), at);
    manager->UnPauseAudio(id);
    EXPECT_EQ(task->state, AudioState::Playing);
    EXPECT_TRUE(task->audioSource->isPlaying());
    FramesUntilSourceStops(task->audioSource.Get());
    Frames(1);
    EXPECT_EQ(manager->GetAudio(id), nullptr);
}

TEST_F(TaskTest, AWorldSoundFollowsItsParentAndEndsWithoutReturningToThePoolWhenTheParentGoes) {
    SceneObject* unit = SceneObject::Create("unit");
    unit->transform().SetLocalPosition({5, 0, 3});
    const uint32_t id = manager->PlayAudio(4, &unit->transform(), 0);
    AudioTask* task = manager->GetAudio(id);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->transform().parent(), &unit->transform());
    // The task is a child of the unit at no offset, so both positions agree now and again after
    // the unit moves.
    EXPECT_EQ(task->transform().position(), unit->transform().position());
    AudioSource* source = task->audioSource.Get();
    EXPECT_FLOAT_EQ(source->spatialBlend, 1);
    EXPECT_FLOAT_EQ(source->dopplerLevel, 0);
    EXPECT_EQ(source->rolloffMode, platform::engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->minDistance, 2);
    EXPECT_FLOAT_EQ(source->maxDistance, 25);
    unit->transform().SetLocalPosition({-1, 2, 0});
    EXPECT_EQ(task->transform().position(), unit->transform().position());

    SceneObject::Destroy(unit);
    // The task's object goes down with its parent, so there is nothing to put back in the pool.
    // The manager must still drop the entry and free the row's count, which the checks below
    // confirm.
    Frames(1);
    EXPECT_EQ(manager->GetAudio(id), nullptr);
    EXPECT_FALSE(manager->IsExistSoundActive(4));
    EXPECT_TRUE(manager->mExecuteList.empty());
    EXPECT_TRUE(manager->mLeisureQueue.empty());
    // A 2D row sets no placement.
    const uint32_t flat = manager->PlayAudio(2, &SceneObject::Create("other")->transform(), 0);
    EXPECT_FLOAT_EQ(SourceOf(flat)->spatialBlend, 0);
    EXPECT_EQ(manager->GetAudio(flat)->transform().parent(), &manager->transform());
}

TEST_F(TaskTest, AMissingClipIsLoggedPlaysNoSoundAndLeavesItsRowFree) {
    // Row 12 allows one instance at a time, so a count left behind by a failed attempt would block
    // the next one.
    for (const int row : {9, 12}) {  // many at once, and a single-instance row
        SCOPED_TRACE(row);
        // Clearing per row keeps the count of three errors below separate for each row.
        log.Clear();
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(manager->PlayAudio(row, nullptr, 0), 0u) << "reported as no sound";
            EXPECT_FALSE(manager->IsExistSoundActive(row));
            EXPECT_EQ(manager->GetActiveSoundCount(row), 0);
            Frames(1);
        }
        // Every attempt loaded again: none was held back by an earlier failure.
        EXPECT_EQ(log.CountContaining("AudioTask play sound error, audio asset is null, soundConfigId: " +
                                      std::to_string(row)),
                  3u);
        EXPECT_TRUE(manager->mExecuteList.empty());
    }
    // Six failed attempts leave one task in the pool, so the same task was taken and returned each
    // time.
    EXPECT_EQ(manager->mLeisureQueue.size(), 1u) << "the task went back to the pool";
    EXPECT_NE(manager->PlayAudio(1, nullptr, 0), 0u) << "and serves the next sound";
}

TEST_F(TaskTest, AClipFailingToLoadLaterEndsTheSoundAndFreesItsRow) {
    UseAsynchronousLoads();
    const uint32_t id = manager->PlayAudio(12, nullptr, 0);
    ASSERT_NE(id, 0u) << "the outcome is not known yet";
    EXPECT_EQ(manager->PlayAudio(12, nullptr, 0), 0u) << "single instance while it loads";
    // The id stays valid until the load reports its failure; the limit of 20 frames keeps a lost
    // load from looping forever.
    for (int i = 0; i < 20 && manager->GetAudio(id); ++i) Frames(1);
    EXPECT_EQ(manager->GetAudio(id), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "AudioTask play sound error, audio asset is null, soundConfigId: 12"));
    EXPECT_FALSE(manager->IsExistSoundActive(12));
    Frames(1);
    EXPECT_NE(manager->PlayAudio(12, nullptr, 0), 0u) << "the row may start again";
}

TEST_F(TaskTest, WithAsynchronousLoadsNoEndIsSeenBeforeTheClipArrivesAndALateClipOfAStoppedSoundIsDropped) {
    UseAsynchronousLoads();
    const uint32_t id = manager->PlayAudio(2, nullptr, 0);
    AudioSource* source = SourceOf(id);
    // A source without a clip is not playing, which looks just like a finished sound. The task has
    // to tell the two apart, or it would end before it was ever heard.
    EXPECT_FALSE(source->clip());
    Frames(1);
    EXPECT_EQ(manager->GetAudio(id)->state, AudioState::Playing);
    for (int i = 0; i < 20 && !source->clip(); ++i) Frames(1);
    ASSERT_TRUE(source->clip());
    EXPECT_TRUE(source->isPlaying());

    // A second sound whose load is still pending when it is stopped and its task reused.
    KDV::Asset::AssetManager::Audio().ReleaseAll(true);
    // The cached clips have just been released, so this load is pending again when the sound is
    // stopped.
    const uint32_t pending = manager->PlayAudio(10, nullptr, 0);
    AudioTask* task = manager->GetAudio(pending);
    manager->StopAudio(pending);
    // Enough frames for the late clip to arrive; the idle task must not take it or start playing.
    Frames(20);
    EXPECT_FALSE(task->audioSource->clip());
    EXPECT_FALSE(task->audioSource->isPlaying());
}

TEST_F(TaskTest, AdapterFollowsMuteRoutingAndMusicPause) {
    manager->SetSoundAudioMute(true);
    manager->SetMusicAudioMute(false);
    // Expected mute flag and mixer group per type, with sounds muted and music not. Max belongs to
    // neither group: it is not muted and gets no routing.
    struct Case {
        AudioType type;
        bool muted;
        std::shared_ptr<platform::engine::AudioMixerGroup> group;
    };
    const std::vector<Case> cases = {{AudioType::BGM, false, manager->musicMixerGroup},
                                     {AudioType::Function, true, manager->soundMixerGroup},
                                     {AudioType::Voice, true, manager->voiceMixerGroup},
                                     {AudioType::Max, false, nullptr}};
    std::vector<AudioSource*> sources;
    for (const auto& c : cases) {
        SceneObject* obj = SceneObject::Create("placed");
        // The object stays inactive until the type is set, because the adapter applies mute and
        // routing when it becomes enabled.
        obj->SetActive(false);
        AudioSource* source = obj->AddComponent<AudioSource>();
        obj->AddComponent<AudioSourceAdapter>()->mAudioType = c.type;
        obj->SetActive(true);
        EXPECT_EQ(source->mute, c.muted) << static_cast<int>(c.type);
        EXPECT_EQ(source->outputAudioMixerGroup, c.group) << static_cast<int>(c.type);
        sources.push_back(source);
    }
    // Both flags are swapped while the adapters are live, so they must follow the mute event.
    // After this BGM alone is muted.
    manager->SetSoundAudioMute(false);
    manager->SetMusicAudioMute(true);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sources[i]->mute, cases[i].type == AudioType::BGM) << static_cast<int>(cases[i].type);

    // Pause follows the music, whatever the type.
    sources[1]->SetClip(std::make_shared<platform::engine::AssetObject>("clip"), 10);
    sources[1]->Play();
    manager->PauseMusic();
    EXPECT_TRUE(sources[1]->isPaused());
    manager->UnPauseMusic();
    EXPECT_TRUE(sources[1]->isPlaying());

    // Enabled while the music is paused: pauses at once.
    manager->PauseMusic();
    SceneObject* late = SceneObject::Create("late");
    late->SetActive(false);
    AudioSource* lateSource = late->AddComponent<AudioSource>();
    lateSource->SetClip(std::make_shared<platform::engine::AssetObject>("clip"), 10);
    auto* adapter = late->AddComponent<AudioSourceAdapter>();
    late->SetActive(true);
    // The source is started after the adapter was first enabled, so it plays although the music is
    // paused. Switching the adapter off and on makes it look at the pause flag again.
    lateSource->Play();
    adapter->SetEnabled(false);
    adapter->SetEnabled(true);
    EXPECT_TRUE(lateSource->isPaused());

    // A destroyed adapter hears nothing more.
    SceneObject::DestroyImmediate(sources[0]->sceneObject());
    // The first adapter is gone by now; if it were still listening, this event would reach a
    // destroyed object.
    manager->UnPauseMusic();
    EXPECT_FALSE(lateSource->isPaused());
}

TEST_F(TaskTest, OnceTheApplicationQuitsADestroyedTaskOnlyStopsItsSource) {
    const uint32_t id = manager->PlayAudio(2, nullptr, 0);
    AudioTask* task = manager->GetAudio(id);
    // From here Instance gives null, so a task being destroyed cannot find the manager to release
    // itself.
    manager->OnApplicationQuit();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    SceneObject::DestroyImmediate(task->sceneObject());
    EXPECT_EQ(manager->mExecuteList.size(), 1u);  // not released: the manager is out of reach
    EXPECT_EQ(manager->GetActiveSoundCount(2), 1);
    // The entry is still listed and counted, but its object is destroyed, so the lookup gives null
    // instead of a dead task.
    EXPECT_EQ(manager->GetAudio(id), nullptr);
    // Stepping on after the destruction must not fail on that dead task.
    Frames(2);
}
