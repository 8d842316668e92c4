/*
 * Music requests go to the manager, which hands the current row from one track to the next, and
 * these tests check which source plays, which falls silent and when. The fixture's Build sets the
 * number of tracks, PlayAudio starts a row, and Frames moves the clock that delayed stops, loads
 * and clip ends depend on. currentMusicTrack starts at 0, so with two tracks the first request
 * lands on track 1 and the second on track 0. Many expectations rest on that order, so an extra
 * PlayAudio or ReplayMusic shifts the track indices after it.
 */
#include "AudioFixture.h"

#include "world/audio/AudioSceneSetup.h"

using namespace audiotest;
using platform::engine::LogType;

namespace {
struct MusicTest : AudioFixture {};
}  // namespace

TEST_F(MusicTest, TwoTracksTakeTurnsAndTheOutgoingOneStopsInTheNextFrame) {
    Build(2);
    // Music returns id 0 even when it starts, so 0 is no sign of failure here; music is controlled
    // through the track calls instead.
    EXPECT_EQ(manager->PlayAudio(5, nullptr, 0), 0u);
    EXPECT_EQ(manager->currentMusicTrack, 1);
    EXPECT_TRUE(TrackSource(1)->isPlaying());
    EXPECT_TRUE(TrackSource(1)->loop);
    EXPECT_EQ(TrackSource(1)->outputAudioMixerGroup, nullptr);  // the track's own routing is the scene's
    // The hand-over moves the mixer to the snapshot named like the outgoing track.
    ASSERT_TRUE(mixer->targetSnapshot());
    EXPECT_EQ(mixer->targetSnapshot()->name(), "MusicTrack0");
    EXPECT_FLOAT_EQ(mixer->lastTransitionTime(), 0.0f);
    // The outgoing track holds a pending stop although the mixer transition takes no time; the
    // timer fires in the next frame and clears itself.
    EXPECT_TRUE(tracks[0]->mTimer);

    Frames(1);
    EXPECT_FALSE(tracks[0]->mTimer);
    manager->PlayAudio(11, nullptr, 0);
    EXPECT_EQ(manager->currentMusicTrack, 0);
    EXPECT_EQ(tracks[0]->SoundConfigId(), 11);
    EXPECT_EQ(mixer->targetSnapshot()->name(), "MusicTrack1");
    EXPECT_TRUE(TrackSource(1)->isPlaying());  // stops after the hand-over time
    Frames(1);
    EXPECT_FALSE(TrackSource(1)->isPlaying());
    EXPECT_FALSE(TrackSource(1)->clip());
    EXPECT_TRUE(TrackSource(0)->isPlaying());
    manager->PlayAudio(5, nullptr, 0);
    EXPECT_EQ(manager->currentMusicTrack, 1);
}

// With one track the outgoing and the incoming track are the same object. Without the cancelled
// timer, the stop meant for row 5 would silence row 11 within the three frames below.
TEST_F(MusicTest, OneTrackIsReinitialisedWhichCancelsItsPendingStop) {
    Build(1);
    manager->PlayAudio(5, nullptr, 0);
    EXPECT_EQ(manager->currentMusicTrack, 0);
    manager->PlayAudio(11, nullptr, 0);
    EXPECT_FALSE(tracks[0]->mTimer);
    Frames(3);
    EXPECT_TRUE(TrackSource(0)->isPlaying());
    EXPECT_EQ(tracks[0]->SoundConfigId(), 11);
}

TEST_F(MusicTest, ADelayedStopRunsOnScaledTimeAndANewRequestReplacesIt) {
    Build(2);
    manager->PlayAudio(5, nullptr, 0);
    MusicTask* track = tracks[1];
    track->StopDelay(0.5f);
    track->StopDelay(1.0f);  // replaces the first
    // The later checks need 65 scaled frames to reach one second, so 40 frames cover at least 0.6
    // s: past the replaced 0.5 s request, but short of the 1 s one.
    Frames(40);
    EXPECT_TRUE(TrackSource(1)->isPlaying());
    engine->time().timeScale = 0;
    Frames(60);
    EXPECT_TRUE(TrackSource(1)->isPlaying());  // paused game time: the stop waits
    engine->time().timeScale = 1;
    Frames(25);
    EXPECT_FALSE(TrackSource(1)->isPlaying());
    // No timer is left over, neither the fired one nor the one it replaced.
    EXPECT_EQ(Timer::Instance()->LiveCount(), 0u);
}

TEST_F(MusicTest, StopAndReplayUseTheCurrentTrack) {
    Build(2);
    manager->PlayAudio(5, nullptr, 0);
    manager->StopMusic();
    EXPECT_FALSE(TrackSource(1)->isPlaying());
    EXPECT_EQ(tracks[1]->SoundConfigId(), 5);  // the row stays for a replay
    manager->ReplayMusic();
    // A replay is an ordinary hand-over, so row 5 moves from track 1 to track 0 instead of
    // restarting in place.
    EXPECT_EQ(manager->currentMusicTrack, 0);
    EXPECT_EQ(tracks[0]->SoundConfigId(), 5);
    EXPECT_TRUE(TrackSource(0)->isPlaying());
    manager->StopAudio(AudioType::BGM);
    EXPECT_FALSE(TrackSource(0)->isPlaying());
}

TEST_F(MusicTest, PauseAndResumeSetTheFlagRaiseTheEventAndATrackStartedWhilePausedBeginsPaused) {
    Build(2);
    manager->PlayAudio(5, nullptr, 0);
    manager->PauseMusic();
    EXPECT_TRUE(manager->IsMusicPause());
    EXPECT_EQ(pauseEvents, 1);
    EXPECT_TRUE(TrackSource(1)->isPaused());
    // The position is compared exactly below: a paused source must not advance at all over the 30
    // frames.
    const double at = TrackSource(1)->time();
    Frames(30);
    EXPECT_EQ(TrackSource(1)->time(), at);

    // The pause flag outlives the change of track. The new track takes it on starting, and one
    // UnPauseMusic is enough to let it play.
    manager->PlayAudio(11, nullptr, 0);
    EXPECT_TRUE(TrackSource(0)->isPaused());
    manager->UnPauseMusic();
    EXPECT_FALSE(manager->IsMusicPause());
    EXPECT_EQ(pauseEvents, 2);
    EXPECT_TRUE(TrackSource(0)->isPlaying());
}

TEST_F(MusicTest, WithoutTracksPauseNeitherSetsTheFlagNorRaisesTheEvent) {
    Build(0);
    manager->PauseMusic();
    manager->UnPauseMusic();
    EXPECT_FALSE(manager->IsMusicPause());
    EXPECT_EQ(pauseEvents, 0);
    // Having no track to play on is tolerated by the play, stop and replay calls alike; the last
    // two have no result to check and just have to return.
    EXPECT_EQ(manager->PlayAudio(5, nullptr, 0), 0u);
    manager->StopMusic();
    manager->ReplayMusic();
}

TEST_F(MusicTest, AOnceRowPlaysItsClipOneTimeAndTheTrackThenStaysSilent) {
    Build(2);
    manager->PlayAudio(6, nullptr, 0);
    EXPECT_FALSE(TrackSource(1)->loop);
    // Five frames beyond the clip length leave room for the end to be noticed. The play count
    // below then rules out a restart that the isPlaying checks could miss.
    Frames(static_cast<int>(kClip / kDt) + 5);
    EXPECT_FALSE(TrackSource(1)->isPlaying());
    Frames(120);
    EXPECT_FALSE(TrackSource(1)->isPlaying());
    EXPECT_EQ(TrackSource(1)->playCount(), 1);
}

TEST_F(MusicTest, ALoadStillPendingWhenTheTrackIsClearedIsDropped) {
    UseAsynchronousLoads();
    Build(2);
    manager->PlayAudio(5, nullptr, 0);
    EXPECT_FALSE(TrackSource(1)->clip());
    manager->StopMusic();
    // Twenty frames give the load time to finish, so an empty clip afterwards means the result was
    // discarded rather than still on its way.
    Frames(20);
    EXPECT_FALSE(TrackSource(1)->clip());
    EXPECT_FALSE(TrackSource(1)->isPlaying());
    // Once nothing interrupts it, the load plays.
    manager->ReplayMusic();
    // The wait is bounded, so a load that never arrives fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 20 && !TrackSource(0)->isPlaying(); ++i) Frames(1);
    EXPECT_TRUE(TrackSource(0)->isPlaying());
}

TEST_F(MusicTest, AMissingMusicClipIsLoggedAndTheTrackStops) {
    Build(2);
    JsonDataManager::SoundConfigData->SetDataText(
        R"({"datas":[{"id":50,"resourcePath":"Audio/None.audio","soundType":1,"loopType":1}]})");
    manager->PlayAudio(50, nullptr, 0);
    // Loads complete inside the call by default, so the error is already logged without stepping a
    // frame.
    EXPECT_TRUE(log.Contains(LogType::Error, "AudioTask play music error, audio asset is null, soundConfigId: 50"));
    EXPECT_FALSE(TrackSource(1)->isPlaying());
}

TEST_F(MusicTest, TheStartSceneSetUpIsTheOneTheSingletonFindsAndItPlaysMusicAndSounds) {
    // The fixture's own Build is not used here, so the manager found through Instance can be the
    // one made by the scene set-up.
    SceneObject* global = SceneObject::Create("GameGlobal");
    AudioManager* built = AudioSceneSetup::Build(&global->transform());
    EXPECT_EQ(AudioManager::Instance(), built);
    ASSERT_EQ(built->musicTracks.size(), 2u);
    built->PlayAudio(5, nullptr, 0);
    AudioSource* track = built->musicTracks[1]->audioSource.Get();
    EXPECT_TRUE(track->isPlaying());
    EXPECT_EQ(track->outputAudioMixerGroup, built->musicMixerGroup);
    const uint32_t id = built->PlayAudio(2, nullptr, 0);
    built->StopAudio(id);
    // A stopped sound's task waits in the pool under audioSourceRoot, ready for reuse.
    EXPECT_EQ(built->mLeisureQueue.front()->transform().parent(), &built->audioSourceRoot->transform());
    built->SetSoundPitch(0.8f);
    float pitch = 0;
    EXPECT_TRUE(built->soundMixerGroup->audioMixer()->GetFloat("SoundPitch", pitch));
    EXPECT_FLOAT_EQ(pitch, 0.8f);
}
