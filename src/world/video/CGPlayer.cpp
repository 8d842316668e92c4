/*
 * Runs the opening video from request to clean-up. Play asks the UI manager for the player's
 * template and pauses the music; Start attaches the video events and begins preparing, and picture
 * and voice start once preparation completes. Meanwhile Update feeds the video time to the
 * captions. The end of the video, an error and a skip all lead to DestroyThis, which calls the
 * script's callback, resumes the music and destroys the object.
 */
#include "world/video/CGPlayer.h"

#include <filesystem>

#include "assets/AssetManager.h"
#include "assets/AssetType.h"
#include "assets/patch/PatchManager.h"
#include "core/Debuger.h"
#include "lua/LuaEntrance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Button.h"
#include "ui/panels/UIManager.h"
#include "world/audio/AudioManager.h"
#include "world/video/CGCaption.h"

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::VideoPlayer;

// GameUid carries state from call to call: it starts at -1, so the first call goes through, while
// a call with 0 marks the next one for refusal. Play(0) followed by Play(42) shows the video once;
// the second call stores 42 and returns false, and a third would play again.
bool CGPlayer::Play(int64_t gameUid) {
    if (GameUid == 0) {
        platform::engine::EngineLog::Log("CG启动已播放过");
        GameUid = gameUid;
        return false;
    }
    GameUid = gameUid;
    if (auto* ui = KDV::UI::UIManager::Instance()) ui->GetItemSync(kTemplate);
    if (auto* audio = AudioManager::Instance()) audio->PauseMusic();
    return true;
}

void CGPlayer::Start() {
    // The handlers capture a Ref instead of this and look it up on each event, so an event that
    // comes after the player is gone does nothing.
    Ref<CGPlayer> self(this);
    if (auto* button = skipButton.Get())
        button->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnSkip();
        });
    VideoPlayer* video = player.Get();
    if (video) {
        const auto& raw = platform::engine::Engine::Current().application().streamingAssetsPath;
        video->url = (std::filesystem::path(raw) / kVideoFile).string();
        video->loopPointReached.push_back([self](VideoPlayer*) {
            if (auto* p = self.Get()) p->OnPlayEnd();
        });
        video->errorReceived.push_back([self](VideoPlayer*, const std::string& message) {
            if (auto* p = self.Get()) p->OnPlayError(message);
        });
        video->started.push_back([](VideoPlayer*) { Debuger::Log("CG播放开始"); });
        video->prepareCompleted.push_back([self](VideoPlayer*) {
            if (auto* p = self.Get()) p->OnPrepared();
        });
        // Called after the handlers are attached, so that its completion reaches OnPrepared, which
        // starts the playback.
        video->Prepare();
    }
    StartRoutine(ShowSkipButtonLater());
    IsRunning = true;
}

platform::engine::Routine CGPlayer::ShowSkipButtonLater() {
    co_await platform::engine::WaitForSeconds{kSkipDelaySeconds};
    if (auto* button = skipButton.Get()) button->sceneObject()->SetActive(true);
}

void CGPlayer::OnPrepared() {
    if (VideoPlayer* video = player.Get()) video->Play();
    PlayVoice();
}

void CGPlayer::PlayVoice() {
    auto* entrance = KDV::Lua::LuaEntrance::Instance();
    platform::script::ScriptEnv* env = entrance ? entrance->GetLuaEnv() : nullptr;
    if (!env) return;
    platform::script::LuaRef fn = env->Global("Localization_GetCustomForCS");
    if (!fn.IsFunction()) return;  // no voice without the script's lookup
    Func2 lookup = platform::script::LuaCallable<std::string(std::string)>(std::move(fn));
    std::string clipName;
    try {
        // An exception from the lookup costs only the voice, because OnPrepared has already
        // started the video.
        clipName = lookup("CG_Voice");
    } catch (const std::exception& e) {
        Debuger::LogError(std::string("CG voice lookup failed: ") + e.what());
        return;
    }
    Ref<CGPlayer> self(this);
    // The clip may arrive after the player has closed, so the player and its audio source are
    // looked up at hand-over and not before.
    auto handOver = [self](const std::shared_ptr<platform::bundles::AudioClip>& clip) {
        CGPlayer* p = self.Get();
        platform::engine::AudioSource* source = p ? p->audioSource.Get() : nullptr;
        if (!source) return;
        source->SetClip(clip, clip ? clip->length : 0);
        source->Play();
    };
    if (KDV::Asset::PatchManager::Instance().IsPatchAlready(KDV::Asset::AssetType::Audio))
        handOver(KDV::Asset::AssetManager::Audio().GetSync(clipName));
    else KDV::Asset::AssetManager::Audio().Get(clipName, handOver);
}

void CGPlayer::Update() {
    if (VideoPlayer* video = player.Get())
        if (CGCaption* caption = cgCaption.Get()) caption->OnCGPlayUpdate(video->time());
}

void CGPlayer::OnPlayEnd() {
    Debuger::Log("CG播放完成");
    DestroyThis();
}

void CGPlayer::OnPlayError(const std::string& message) {
    Debuger::LogError("CG播放错误：" + message);
    DestroyThis();
}

void CGPlayer::OnSkip() {
    VideoPlayer* video = player.Get();
    if (!video) return;
    video->Stop();
    OnPlayEnd();
}

void CGPlayer::DestroyThis() {
    // The end event and a skip in the same frame close the player once.
    if (closed_) return;
    closed_ = true;
    // Cleared ahead of the callback, which therefore already reads IsRunning as false.
    IsRunning = false;
    if (OnPlayEndCallback) {
        // A copy is called, so a callback that replaces or clears OnPlayEndCallback does not
        // destroy the function while it runs.
        auto callback = OnPlayEndCallback;
        callback();
    }
    if (auto* audio = AudioManager::Instance()) audio->UnPauseMusic();
    SceneObject::Destroy(sceneObject());
}

void CGPlayer::OnDestroy() {
    if (auto* source = audioSource.Get(); source && source->clip()) {
        // The clip is reached through the source, so it must be marked before the source lets go
        // of it.
        source->clip()->MarkUnloaded();
        source->SetClip(nullptr, 0);
    }
    cgCaption = nullptr;
    IsRunning = false;
}
