/*
 * Checks the rules by which the audio manager starts, limits, reuses and stops sounds. A start
 * looks up a table row, uses an idle task or makes a new one, gives it the next id and lists it in
 * mExecuteList; a stop moves the task to mLeisureQueue and lowers the count of its row. Starts can
 * be refused by the row's limit or because the row already started in this frame, so the tests
 * step frames to tell the two apart. Row numbers refer to the tables in the audio fixture.
 */
#include "AudioFixture.h"

using namespace audiotest;
using platform::engine::LogType;

namespace {
struct SoundTest : AudioFixture {
    SoundTest() { Build(); }
    // One start per frame, as the same-frame rule allows.
    std::vector<uint32_t> StartEachFrame(int soundId, int count) {
        std::vector<uint32_t> ids;
        for (int i = 0; i < count; ++i) {
            // A refused start would be stored as 0, so each position in the list still matches its
            // attempt.
            ids.push_back(manager->PlayAudio(soundId, nullptr, 0));
            Frames(1);
        }
        return ids;
    }
};
}  // namespace

TEST_F(SoundTest, TaskIdsCountUpFromOneAndUnknownOrMusicRowsGiveZeroWithoutALogLine) {
    // Neither an unknown row nor music uses up an id, so the first sound below still gets 1.
    EXPECT_EQ(manager->PlayAudio(12345, nullptr, 0), 0u);
    EXPECT_EQ(manager->PlayAudio(5, nullptr, 0), 0u);  // music
    EXPECT_EQ(manager->PlayAudio(1, nullptr, 0), 1u);
    EXPECT_EQ(manager->PlayAudio(2, nullptr, 0), 2u);
    EXPECT_EQ(manager->PlayAudio(100, nullptr, 0), 3u);  // the runner's table is looked up second
    EXPECT_EQ(manager->NewTaskId, 3u);
    EXPECT_EQ(manager->GetAudio(3)->SoundConfigId(), 100);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(manager->GetAudio(0), nullptr);
    EXPECT_EQ(manager->GetAudio(99), nullptr);
    manager->StopAudio(99u);  // names nothing: no effect
    manager->PauseAudio(99u);
    manager->UnPauseAudio(99u);
    EXPECT_EQ(manager->mExecuteList.size(), 3u);
}

TEST_F(SoundTest, ARowThatAllowsOneRefusesEveryFurtherStartEvenARestartThroughItsOwnId) {
    const uint32_t id = manager->PlayAudio(1, nullptr, 0);
    ASSERT_NE(id, 0u);
    Frames(1);
    // A frame has passed, so this refusal comes from the row's isCanMore being false and not from
    // the same-frame rule.
    EXPECT_EQ(manager->PlayAudio(1, nullptr, 0), 0u);
    // Passing the id of the live sound does not help: the single-instance check wins over the
    // restart that a live id brings on row 3.
    EXPECT_EQ(manager->PlayAudio(1, nullptr, id), 0u);
    EXPECT_EQ(manager->GetActiveSoundCount(1), 1);
    EXPECT_TRUE(manager->IsExistSoundActive(1));
    EXPECT_FALSE(manager->IsExistSoundActive(2));
}

TEST_F(SoundTest, ARowOfThreeRefusesTheFourthAndAnyStartInTheFrameOfTheLastOne) {
    EXPECT_NE(manager->PlayAudio(2, nullptr, 0), 0u);
    EXPECT_EQ(manager->PlayAudio(2, nullptr, 0), 0u);  // same frame, below the limit
    Frames(1);
    EXPECT_NE(manager->PlayAudio(2, nullptr, 0), 0u);
    Frames(1);
    EXPECT_NE(manager->PlayAudio(2, nullptr, 0), 0u);
    Frames(1);
    EXPECT_EQ(manager->PlayAudio(2, nullptr, 0), 0u);  // the fourth
    // Refused starts are not counted: five calls with two refusals leave 3, the row's maxCount.
    EXPECT_EQ(manager->GetActiveSoundCount(2), 3);
}

TEST_F(SoundTest, WhenTheLastSoundOfARowStopsItsCounterGoesSoTheRowMayStartAgainInTheSameFrame) {
    const uint32_t first = manager->PlayAudio(2, nullptr, 0);
    manager->StopAudio(first);
    // The entry is erased and not left at zero; an entry that remained would still block a second
    // start in this frame.
    EXPECT_EQ(manager->mSoundActiveCount.count(2), 0u);
    const uint32_t second = manager->PlayAudio(2, nullptr, 0);
    EXPECT_EQ(second, first + 1);
    // The stopped task went back to the idle pool and was taken again.
    EXPECT_TRUE(manager->mLeisureQueue.empty());
    EXPECT_EQ(manager->GetAudio(second)->TaskId, second);
}

TEST_F(SoundTest, TwentyLiveSoundsAndNoIdleTaskCutTheEarliestWhoseIdIsThenForgotten) {
    // Row 3 allows 30, so twenty starts stay below its own limit, and what the next start meets is
    // the cap on all live sounds. The row is looped, so none of them ends by itself meanwhile.
    const auto ids = StartEachFrame(3, 20);
    EXPECT_EQ(manager->mExecuteList.size(), 20u);
    AudioTask* earliest = manager->GetAudio(ids.front());
    const uint32_t next = manager->PlayAudio(3, nullptr, 0);
    EXPECT_EQ(next, 21u);
    EXPECT_EQ(manager->GetAudio(ids.front()), nullptr);
    EXPECT_EQ(manager->GetAudio(next), earliest);  // the same task object, under its new id
    EXPECT_EQ(manager->mExecuteList.size(), 20u);
    // The cut sound leaves the row's count and the new one enters it: 20 - 1 + 1 = 20.
    EXPECT_EQ(manager->GetActiveSoundCount(3), 20);
    manager->StopAudio(ids.front());  // the cut sound's id does nothing now
    EXPECT_EQ(manager->GetAudio(next), earliest);
    EXPECT_EQ(manager->sceneObject()->GetComponentsInChildren<AudioTask>(true).size(), 20u);
}

TEST_F(SoundTest, PlayingWithTheIdOfALiveSoundOfAnotherRowRestartsThatSoundWithItsOwnRow) {
    const uint32_t id = manager->PlayAudio(3, nullptr, 0);
    // Ten frames of 1/60 s make about 0.17 s, well inside the 1.25 s clip, so the jump back to 0
    // can be seen.
    Frames(10);
    AudioSource* source = SourceOf(id);
    ASSERT_TRUE(source && source->isPlaying());
    EXPECT_GT(source->time(), 0.1);
    // The live id decides and the requested row 2 is ignored. The task starts over with row 3, so
    // its play count rises to 2 while the row counts and NewTaskId stay as they were.
    EXPECT_EQ(manager->PlayAudio(2, nullptr, id), id);
    EXPECT_EQ(manager->GetAudio(id)->SoundConfigId(), 3);
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(source->playCount(), 2);
    EXPECT_EQ(manager->GetActiveSoundCount(3), 1);
    EXPECT_EQ(manager->GetActiveSoundCount(2), 0);
    EXPECT_EQ(manager->NewTaskId, id);
}

TEST_F(SoundTest, StopByTypeStopsRowsOfExactlyThatTypeAndTheSetValuesMatchNoRow) {
    const uint32_t event = manager->PlayAudio(2, nullptr, 0);
    // Rows 2 and 10 have the same type but may start in one frame, since the same-frame rule is
    // kept per row.
    const uint32_t event2 = manager->PlayAudio(10, nullptr, 0);
    const uint32_t around = manager->PlayAudio(3, nullptr, 0);
    // The type is compared as a plain number. Sound is 124, which no row has as its soundType, so
    // nothing stops.
    manager->StopAudio(AudioType::Sound);
    manager->StopAudio(AudioType::Music);  // 2 = Function: none live
    EXPECT_EQ(manager->mExecuteList.size(), 3u);
    manager->StopAudio(AudioType::Event);
    EXPECT_EQ(manager->GetAudio(event), nullptr);
    EXPECT_EQ(manager->GetAudio(event2), nullptr);
    EXPECT_NE(manager->GetAudio(around), nullptr);
    EXPECT_TRUE(manager->tasksTemp.empty());
    EXPECT_EQ(manager->mLeisureQueue.size(), 2u);
}

TEST_F(SoundTest, RowsOfTypeZeroOrSevenPlayAsMusic) {
    EXPECT_EQ(manager->PlayAudio(7, nullptr, 0), 0u);
    // With two tracks each start moves to the other one: the first music goes to track 1, the next
    // to track 0.
    EXPECT_EQ(manager->currentMusicTrack, 1);
    EXPECT_EQ(tracks[1]->SoundConfigId(), 7);
    EXPECT_EQ(manager->PlayAudio(8, nullptr, 0), 0u);
    EXPECT_EQ(tracks[0]->SoundConfigId(), 8);
    EXPECT_TRUE(manager->mExecuteList.empty());
}

TEST_F(SoundTest, TasksAreRoutedToTheGroupOfTheirTypeAndNewOnesComeUnderTheManager) {
    const uint32_t sound = manager->PlayAudio(2, nullptr, 0);
    const uint32_t voice = manager->PlayAudio(4, nullptr, 0);
    EXPECT_EQ(SourceOf(sound)->outputAudioMixerGroup, manager->soundMixerGroup);
    EXPECT_EQ(SourceOf(voice)->outputAudioMixerGroup, manager->voiceMixerGroup);
    EXPECT_EQ(manager->GetAudio(sound)->transform().parent(), &manager->transform());
    manager->StopAudio(sound);
    AudioTask* idle = manager->mLeisureQueue.front().Get();
    EXPECT_FALSE(idle->sceneObject()->activeSelf());
    EXPECT_EQ(idle->transform().parent(), &root->transform());
    EXPECT_EQ(idle->TaskId, sound);  // the id is cleared when the task starts again
}

TEST_F(SoundTest, ATemplateGivesTheTasksTheirSourceSettings) {
    // The constructor has already built a manager without a template, so that one must go before
    // Build makes another. ResetStatics also drops the save data and the load settings, which is
    // why both are set up again.
    AudioFixture::ResetStatics();
    LocalSaveManager::Instance().Init();
    AudioFixture::UseLoads(1);
    SceneObject::DestroyImmediate(manager->sceneObject());
    // Build appends to this list; without the clear, indices 0 and 1 would still point at
    // destroyed tracks.
    tracks.clear();
    Build(2, true);
    const uint32_t id = manager->PlayAudio(2, nullptr, 0);
    AudioTask* task = manager->GetAudio(id);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->transform().parent(), &root->transform());
    EXPECT_FLOAT_EQ(task->audioSource->volume, 0.5f);
    // The template object is inactive, so the task made from it has to be switched on, or its
    // source could not play.
    EXPECT_TRUE(task->sceneObject()->activeSelf());
    EXPECT_TRUE(task->audioSource->isPlaying());
}

TEST_F(SoundTest, MixerRoutingPitchAndListener) {
    AudioSource* source = SceneObject::Create("placed")->AddComponent<AudioSource>();
    // The order matters, because one source runs through all cases: types 0 and 7 expect the voice
    // group only because type 6 set it just before.
    const std::vector<std::pair<int, std::shared_ptr<platform::engine::AudioMixerGroup>>> cases = {
        {1, manager->musicMixerGroup}, {2, manager->soundMixerGroup}, {5, manager->soundMixerGroup},
        {6, manager->voiceMixerGroup}, {0, manager->voiceMixerGroup}, {7, manager->voiceMixerGroup}};
    for (const auto& [type, group] : cases) {
        manager->SetMixGroup(type, source);
        EXPECT_EQ(source->outputAudioMixerGroup, group) << "type " << type;  // 0 and 7 leave it unchanged
    }
    manager->SetMixGroup(2, nullptr);

    manager->SetSoundPitch(2.0f);
    float pitch = 0, shifter = 0;
    ASSERT_TRUE(mixer->GetFloat("SoundPitch", pitch));
    ASSERT_TRUE(mixer->GetFloat("SoundPitchShifter", shifter));
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    EXPECT_FLOAT_EQ(shifter, 0.5f);
    manager->SetSoundPitch(0.0f);  // refused: the shifter would get no value
    EXPECT_TRUE(log.Contains(LogType::Error, "SetSoundPitch"));
    // Still the 0.5 that came from the accepted pitch, 1 / 2.0; the refused call wrote nothing
    // here.
    mixer->GetFloat("SoundPitchShifter", shifter);
    EXPECT_FLOAT_EQ(shifter, 0.5f);

    manager->SetGlobalListenerEnable(false);
    EXPECT_FALSE(manager->listener->enabled());
    manager->SetGlobalListenerEnable(true);
    EXPECT_TRUE(manager->listener->enabled());
}

TEST(AudioManagerBare, WithoutSceneSetUpSoundsStillPlayAndMusicIsANoOp) {
    kdvtest::AssetFixture fx;
    AudioFixture::ResetStatics();
    LocalSaveManager::Instance().Init();
    AudioFixture::UseLoads(1);
    JsonDataManager::SoundConfigData->SetDataText(kSoundTable);
    AudioManager* manager = AudioManager::Instance();  // made on demand, no fields set
    ASSERT_TRUE(manager);
    const uint32_t id = manager->PlayAudio(2, nullptr, 0);
    EXPECT_EQ(id, 1u);
    manager->StopAudio(id);
    EXPECT_EQ(manager->mLeisureQueue.size(), 1u);
    EXPECT_EQ(manager->PlayAudio(5, nullptr, 0), 0u);
    manager->StopMusic();
    manager->ReplayMusic();
    manager->PauseMusic();
    // Without tracks there is nothing to pause, so the paused state is not set either.
    EXPECT_FALSE(manager->IsMusicPause());
    manager->SetMusicAudioMute(true);
    manager->SetSoundPitch(1.5f);
    manager->SetGlobalListenerEnable(false);
    // A few frames let the manager's per-frame work run with its fields unset as well.
    fx.Step(3);
    // This test does not derive from AudioFixture, whose destructor would do this, so the statics
    // are cleared by hand for the tests that follow.
    AudioFixture::ResetStatics();
}
