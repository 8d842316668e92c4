/*
 * Checks the Lua side of the audio manager and its tasks against the C++ objects behind it. The
 * fixture builds the manager and binds both classes into its own script environment; the tests run
 * chunks that leave results in globals, then read them through Eval or inspect the manager
 * directly. Globals last as long as the environment, so later chunks can use am or id from earlier
 * ones.
 */
#include "AudioFixture.h"

#include "platform/script/HotPatch.h"
#include "platform/script/ScriptEnv.h"
#include "world/audio/AudioManager_lua.h"

using namespace audiotest;

namespace {
struct BindingTest : AudioFixture {
    platform::script::ScriptEnv env;
    BindingTest() {
        Build();
        BindAudioTask(env);
        BindAudioManager(env);
    }
    // A patch can hold a Lua function of env. This body runs before env is destroyed, so patches
    // go while their Lua state exists.
    ~BindingTest() override { platform::script::HotPatch::ClearAll(); }
    bool Eval(const std::string& expression) {
        env.DoString("result = " + expression);
        // Anything but a boolean counts as false: Eval("id") fails with id 1, though Lua treats 1
        // as true.
        return env.Global("result").Type() == LUA_TBOOLEAN &&
               platform::script::Call<bool>(env.LoadString("return result"));
    }
};
}  // namespace

TEST_F(BindingTest, ScriptsPlayStopAndReadTheManager) {
    env.DoString(R"(
        am = AudioManager.Instance()
        id = am:PlayAudio(2, nil, 0)
        other = am:PlayAudio(12345)
        music = am:PlayAudio(5, nil, 0)
    )");
    EXPECT_TRUE(Eval("id == 1 and other == 0 and music == 0"));
    EXPECT_TRUE(Eval("am:IsExistSoundActive(2) and am:GetActiveSoundCount(2) == 1"));
    EXPECT_TRUE(Eval("am:GetAudio(id).TaskId == id and am:GetAudio(id).SoundConfigId == 2"));
    EXPECT_TRUE(Eval("am:GetAudio(99) == nil"));
    EXPECT_TRUE(Eval("AudioType.BGM == 1 and AudioType.Sound == 124 and AudioType.Voice == 6"));
    EXPECT_TRUE(Eval("am.SoundMixerGroup.name == 'Sound' and am.MusicMixerGroup.name == 'Music'"));
    env.DoString("am:SetSoundAudioMute(true) am:SetMusicAudioMute(false) am:PauseMusic()");
    EXPECT_TRUE(Eval("am.IsSoundMute and not am.IsMusicMute and am.IsMusicPause"));
    EXPECT_TRUE(Eval("am:CheckIsMute(AudioType.Event) and not am:CheckIsMute(AudioType.BGM)"));
    EXPECT_EQ(muteEvents, 2);
    EXPECT_EQ(pauseEvents, 1);
    env.DoString("am:StopAudio(id)");
    EXPECT_FALSE(manager->IsExistSoundActive(2));
    env.DoString("id2 = am:PlayAudio(10, nil, 0) am:StopAudioByType(AudioType.Event)");
    EXPECT_TRUE(manager->mExecuteList.empty());
    env.DoString("am:UnPauseMusic() am:SetSoundPitch(0.5) am:SetGlobalListenerEnable(false)");
    EXPECT_FALSE(manager->IsMusicPause());
    EXPECT_FALSE(manager->listener->enabled());
    float shifter = 0;
    mixer->GetFloat("SoundPitchShifter", shifter);
    // The shifter gets the reciprocal of the pitch: 1 / 0.5 = 2.
    EXPECT_FLOAT_EQ(shifter, 2.0f);
}

TEST_F(BindingTest, ScriptsDriveATaskAndReplaceAManagerMethod) {
    const uint32_t id = manager->PlayAudio(3, nullptr, 0);
    env.SetGlobal("id", id);
    env.DoString(R"(
        task = AudioManager.Instance():GetAudio(id)
        task:PauseAudio()
        paused = task.state == AudioState.Pause
        task:UnPauseAudio()
        task:StopAudio(true)
    )");
    EXPECT_TRUE(Eval("paused and task.state == AudioState.Over"));
    // Stopping through the task itself must also reach the manager, which forgets the id and
    // queues the task as idle.
    EXPECT_EQ(manager->GetAudio(id), nullptr);
    EXPECT_EQ(manager->mLeisureQueue.size(), 1u);

    env.DoString(
        "HotPatch.Set('AudioManager', 'PlayAudio', function(self, soundId, parent, audioId) "
        "patched = soundId return 77 end)");
    // The call comes from C++, yet the Lua replacement answers it and no sound starts.
    EXPECT_EQ(manager->PlayAudio(2, nullptr, 0), 77u);
    EXPECT_TRUE(Eval("patched == 2"));
    EXPECT_TRUE(manager->mExecuteList.empty());
}
