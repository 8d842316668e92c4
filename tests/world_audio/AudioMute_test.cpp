/*
 * The two mute flags are followed from the stored preferences through the manager to sources,
 * listeners and back to storage. Startup reads the preferences, while the setters write them,
 * update live sources and raise the event. The sound flag covers effects and voices, and the music
 * flag covers the tracks.
 */
#include "AudioFixture.h"

using namespace audiotest;

namespace {
struct MuteTest : AudioFixture {
    // The stored preferences as a fresh start reads them.
    std::pair<bool, bool> Stored() {
        // Dropping the loaded state and running Init again makes the values come from storage, not
        // from memory. The pair is ordered sound first, music second.
        LocalSaveManager::ResetForTests();
        LocalSaveManager::Instance().Init();
        return {LocalSaveManager::Instance().common_Sound.GetValue(),
                LocalSaveManager::Instance().common_Music.GetValue()};
    }
};
}  // namespace

TEST_F(MuteTest, StartupTakesBothFlagsFromThePreferencesWhichDefaultToMutedAndTellsTheListeners) {
    Build();
    manager->Startup();
    EXPECT_TRUE(manager->IsSoundMute());
    EXPECT_TRUE(manager->IsMusicMute());
    EXPECT_EQ(muteEvents, 1);

    // Changing the preference alone does not reach the manager; the second Startup picks it up.
    LocalSaveManager::Instance().common_Sound.SetValue(false);
    manager->Startup();
    EXPECT_FALSE(manager->IsSoundMute());
    EXPECT_TRUE(manager->IsMusicMute());
    EXPECT_EQ(muteEvents, 2);
}

TEST_F(MuteTest, SettersStoreTheFlagApplyItToLiveSoundsOrTracksAndRaiseTheEvent) {
    Build();
    manager->SetSoundAudioMute(false);
    manager->SetMusicAudioMute(false);
    const uint32_t sound = manager->PlayAudio(2, nullptr, 0);
    const uint32_t voice = manager->PlayAudio(4, nullptr, 0);
    manager->PlayAudio(5, nullptr, 0);
    EXPECT_FALSE(SourceOf(sound)->mute);
    // The two setters above have raised events too, so the counter restarts here.
    muteEvents = 0;

    manager->SetSoundAudioMute(true);
    EXPECT_EQ(muteEvents, 1);
    EXPECT_TRUE(SourceOf(sound)->mute);
    EXPECT_TRUE(SourceOf(voice)->mute);
    EXPECT_FALSE(TrackSource(1)->mute);
    EXPECT_TRUE(manager->CheckIsMute(2));
    EXPECT_TRUE(manager->CheckIsMute(6));
    EXPECT_FALSE(manager->CheckIsMute(1));
    // Types 0, 7 and 124 report not muted even while sounds are muted.
    EXPECT_FALSE(manager->CheckIsMute(0));
    EXPECT_FALSE(manager->CheckIsMute(7));
    EXPECT_FALSE(manager->CheckIsMute(124));
    EXPECT_EQ(Stored(), std::make_pair(true, false));

    manager->SetMusicAudioMute(true);
    EXPECT_EQ(muteEvents, 2);
    EXPECT_TRUE(TrackSource(0)->mute);
    EXPECT_TRUE(TrackSource(1)->mute);
    EXPECT_TRUE(manager->CheckIsMute(1));
    EXPECT_EQ(Stored(), std::make_pair(true, true));

    // An idle task takes the current flag when it starts again; a track at each start.
    manager->StopAudio(sound);
    manager->SetSoundAudioMute(false);
    const uint32_t again = manager->PlayAudio(2, nullptr, 0);
    EXPECT_FALSE(SourceOf(again)->mute);
    manager->SetMusicAudioMute(false);
    // Set by hand to differ from the manager's flag, so that starting row 11 on track 0 has
    // something to correct.
    TrackSource(0)->mute = true;
    manager->PlayAudio(11, nullptr, 0);
    EXPECT_FALSE(TrackSource(0)->mute);
}
