/*
 * Drives the asset start-up as a chain of states, from fetching the policy to the final quiet
 * load. SetState accepts a request and starts DoSetState, which runs the matching coroutine one
 * frame later between a begin and an end event; that coroutine requests the next state itself. The
 * road splits after package set-up: either the bundles are checked, or static version, manifest
 * and files are updated, and both meet again in AskAfterBundlesReady. Most states pass their
 * result through the shared status_, and a failure repeats the same state after a wait, up to a
 * retry limit.
 */
#include "assets/process/AssetProcess.h"

#include <cstdio>

#include "assets/AssetHelper.h"
#include "assets/AssetLoader.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "assets/process/AssetProcessImpl.h"
#include "assets/process/AssetProcessServices.h"
#include "core/DebugUtils.h"
#include "core/LogPointSink.h"
#include "core/events/CSEventManager.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Resources.h"

namespace KDV::Asset {

using platform::engine::NextFrame;
using platform::engine::Routine;
using platform::engine::WaitForSeconds;
using platform::engine::WaitUntil;

namespace {

// Shared by all instances and usable before one exists. A provider has to be set before Awake to
// place the panel loaded there.
AssetProcess::ParentProvider& PanelParent() {
    static AssetProcess::ParentProvider provider;
    return provider;
}

std::string Text(LoginTextKey key) { return LoginLanguageManager::Instance().GetText(key); }

void Send(const char* eventName, LogPointSink::Content content = {}) { LogPointSink::Send(eventName, content); }

// The largest float needs 39 digits before the point, so sign, point, two decimals and terminator
// still fit into 64 characters.
std::string Fixed2(float value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// False when the policy names no resource version, because GetResUpdateVersion then returns the
// local one. After a finished download the offered version is the saved one, so this turns false
// as well.
bool ResourcesAreNewer() {
    return VersionUtil::Compare(VersionUtil::GetResUpdateVersion(), VersionUtil::GetLocalVersion()) > 0;
}

void OpenUpdateAddressAndQuit() {
    auto& engine = platform::engine::Engine::Current();
    // Without policy data there is no address to open, but the application still quits.
    if (auto url = VersionUtil::GetAppUpdateUrl()) engine.application().OpenURL(*url);
    engine.Quit();
}

}  // namespace

AssetProcess::AssetProcess() = default;
AssetProcess::~AssetProcess() = default;

void AssetProcess::SetPreLoginPanelParent(ParentProvider provider) { PanelParent() = std::move(provider); }

void AssetProcess::Awake() {
    MonoSingleton::Awake();
    LoadPreLoginPanel();
    // The states call impl without a check, so Init must come after Awake.
    impl = std::make_unique<AssetProcessImpl>(*this);
}

void AssetProcess::Init() { SetState(AssetProcessType::GetPolicy); }

void AssetProcess::SetState(AssetProcessType next) {
    // A refused request leaves state as it was and starts no runner; CheckRetryTimes has then
    // asked for the prompt whose button resumes the process.
    if (!CheckRetryTimes(state, next)) return;
    state = next;
    StartRoutine(DoSetState());
}

bool AssetProcess::CheckRetryTimes(AssetProcessType currentState, AssetProcessType nextState) {
    // Counts repeats in a row, and a change of state starts again from 0. If maxRetryTimes were 3,
    // the first run and three repeats would pass and the fourth repeat would be refused.
    if (nextState == currentState) ++currentRetryTimes;
    else currentRetryTimes = 0;
    if (currentRetryTimes <= maxRetryTimes) return true;
    AssetHelper::LogError(std::string("【超过重试次数】") + AssetProcessTypeName(currentState));
    // Reset before the prompt, so that confirming it opens a new round. The button requests the
    // same state, which already counts as repeat 1.
    currentRetryTimes = 0;
    platform::engine::Ref<AssetProcess> self(this);
    OpenPrompt(PromptBoxRequest::OneButton("", Text(LoginTextKey::SDKLoginFailure), Text(LoginTextKey::Confirm),
                                           [self, currentState] {
                                               // The prompt may be answered after this object is
                                               // gone, so the button goes through the handle and
                                               // does nothing when it is empty.
                                               if (AssetProcess* process = self.Get()) process->SetState(currentState);
                                           }));
    Send("Event_RetryTimesOver", {{"state", AssetProcessTypeName(currentState)}});
    return false;
}

Routine AssetProcess::DoSetState() {
    // A newer accepted request supersedes this runner while it waits for its frame.
    const uint64_t ticket = ++runnerTicket_;
    co_await NextFrame{};
    if (ticket != runnerTicket_) co_return;
    // Copied because the state's coroutine usually calls SetState before it returns; the end event
    // must still name the state that ran.
    const AssetProcessType begun = state;
    CSEventManager::Dispatch(CSEventType::OnAssetProcessBegin, begun);
    if (begun == AssetProcessType::None) co_return;
    // RetryAfterWait raises the counter, so a difference after RunState means that this attempt
    // failed.
    const int failuresAtBegin = failures_;
    co_await RunState(begun);
    // Counted, not flagged: the retry's own runner may begin before this end event.
    lastAttemptFailed_ = failures_ != failuresAtBegin;
    CSEventManager::Dispatch(CSEventType::OnAssetProcessEnd, begun);
    // QuietLoad is the last state and requests no successor, so the process counts as complete
    // once its end event has been dispatched.
    if (begun == AssetProcessType::QuietLoad) complete_ = true;
}

Routine AssetProcess::RunState(AssetProcessType begun) {
    switch (begun) {
        case AssetProcessType::GetPolicy: return DoGetPolicy();
        case AssetProcessType::InitAssetPackage: return DoInitAssetPackage();
        case AssetProcessType::CheckBundlesCompleteness: return DoCheckBundlesCompleteness();
        case AssetProcessType::UpdateStaticVersion: return DoUpdateStaticVersion();
        case AssetProcessType::UpdatePatchManifest: return DoUpdatePatchManifest();
        case AssetProcessType::Download: return DoDownload();
        case AssetProcessType::DownloadPatch: return DoDownloadPatch();
        case AssetProcessType::PreLoad: return DoPreLoad();
        case AssetProcessType::RequireLuas: return DoRequireLuas();
        case AssetProcessType::QuietLoad: return DoQuietLoad();
        default: break;
    }
    // The lambda object dies at the end of this statement, while the coroutine may run later. The
    // state is therefore passed as a parameter, which is copied into the coroutine frame, and not
    // captured.
    return [](AssetProcessType unknown) -> Routine {
        AssetHelper::LogError(std::string("【未知状态】") + AssetProcessTypeName(unknown));
        co_return;
    }(begun);
}

Routine AssetProcess::RetryAfterWait(AssetProcessType same) {
    // Counted before the wait, so the failure is on record before the retry is requested. The
    // retry asks for the state that is already set, which is what makes CheckRetryTimes count it.
    ++failures_;
    co_await WaitForSeconds{wait};
    SetState(same);
}

// ---- strategy and package set-up ---------------------------------------------------------

Routine AssetProcess::DoGetPolicy() {
    // Intranet mode builds its policy locally and goes straight to package set-up, passing by both
    // the request and the update prompts of ChooseAfterPolicy.
    if (DebugUtils::IntranetMode()) {
        PolicyUtil::Init(PolicyUtil::CreatePolicyData_IntranetMode());
        CSEventManager::Dispatch(CSEventType::OnPolicyDataInitialized);
        SetState(AssetProcessType::InitAssetPackage);
        co_return;
    }
    Send("Event_GetPolicy");
    // Cleared before the call, not after it: the callback may run during the call, and a later
    // reset would wipe its result and leave the wait below without an end. The other states that
    // use status_ keep the same order.
    status_ = AsyncOperationStatus::None;
    co_await impl->GetPolicy(PolicyUtil::GetPolicyUrl_Full(),
                             [this](AsyncOperationStatus status, std::optional<PolicyData> data) {
                                 // The policy is stored and announced before status_ changes,
                                 // because status_ releases the waiting coroutine and
                                 // ChooseAfterPolicy reads the policy.
                                 if (status == AsyncOperationStatus::Succeeded) {
                                     PolicyUtil::Init(data);
                                     CSEventManager::Dispatch(CSEventType::OnPolicyDataInitialized);
                                 }
                                 status_ = status;
                             });
    {
        auto awaited1 = WaitUntil{[this] { return status_ != AsyncOperationStatus::None; }};
        co_await awaited1;
    }
    if (status_ == AsyncOperationStatus::Failed) {
        Send("Event_GetPolicyOver", {{"IsSuccess", "false"}});
        co_await RetryAfterWait(AssetProcessType::GetPolicy);
        co_return;
    }
    Send("Event_GetPolicyOver", {{"IsSuccess", "true"}});
    co_await NextFrame{};
    ChooseAfterPolicy();
}

void AssetProcess::ChooseAfterPolicy() {
    platform::engine::Ref<AssetProcess> self(this);
    auto toPackageSetUp = [self] {
        if (AssetProcess* process = self.Get()) process->SetState(AssetProcessType::InitAssetPackage);
    };
    // The numbers are those of UpdateVersionType. Policies 0 and 1 differ only later, in
    // ChooseRoad.
    switch (VersionUtil::GetAppUpdatePolicy()) {
        case 0:
        case 1: SetState(AssetProcessType::InitAssetPackage); break;
        case 2: {
            auto& saved = LocalSaveManager::Instance().common_RecommendUpdateAppVersion;
            const std::string offered = VersionUtil::GetAppUpdateVersion();
            // The recommendation is skipped when this version was offered before and no newer
            // resources exist. With a saved 1.3.0, an offer of 1.3.0 passes silently and 1.4.0
            // asks again.
            if (!ResourcesAreNewer() && saved.GetValue() == offered) {
                SetState(AssetProcessType::InitAssetPackage);
                break;
            }
            // Saved before the player answers, so declining also counts as having seen this offer.
            saved.SetValue(offered);
            PromptBoxRequest request;
            request.content = Text(LoginTextKey::RecommendUpdateApp);
            request.button1Text = Text(LoginTextKey::Cancel);
            request.button1Action = toPackageSetUp;
            request.button2Text = Text(LoginTextKey::Confirm);
            request.button2Action = &OpenUpdateAddressAndQuit;
            OpenPrompt(std::move(request));
            break;
        }
        case 3:
            // The only button leaves the application; no next state is requested, so a forced
            // update ends the start-up here.
            OpenPrompt(PromptBoxRequest::OneButton("", Text(LoginTextKey::NeedUpdateApp), Text(LoginTextKey::Confirm),
                                                   &OpenUpdateAddressAndQuit));
            break;
        default: AssetHelper::LogError("【未知更新策略】" + std::to_string(VersionUtil::GetAppUpdatePolicy())); break;
    }
}

Routine AssetProcess::DoInitAssetPackage() {
    Send("Event_InitAssets");
    status_ = AsyncOperationStatus::None;
    co_await impl->InitAssetPackage([this](AsyncOperationStatus status) { status_ = status; });
    {
        auto awaited2 = WaitUntil{[this] { return status_ != AsyncOperationStatus::None; }};
        co_await awaited2;
    }
    if (status_ == AsyncOperationStatus::Failed) {
        co_await RetryAfterWait(AssetProcessType::InitAssetPackage);
        co_return;
    }
    Send("Event_InitAssetsOver");
    co_await NextFrame{};
    ChooseRoad();
}

void AssetProcess::ChooseRoad() {
    if (DebugUtils::ForceUpdateAsset()) {
        // Cleared before the update begins, so the forced road is taken once; later passes follow
        // the policy.
        DebugUtils::SetForceUpdateAsset(false);
        SetState(AssetProcessType::UpdateStaticVersion);
        return;
    }
    switch (VersionUtil::GetAppUpdatePolicy()) {
        case 0: SetState(AssetProcessType::CheckBundlesCompleteness); break;
        case 1: SetState(AssetProcessType::UpdateStaticVersion); break;
        case 2:
            // Reached after the recommendation was declined or skipped: the application stays, but
            // newer resources are still fetched.
            SetState(ResourcesAreNewer() ? AssetProcessType::UpdateStaticVersion
                                         : AssetProcessType::CheckBundlesCompleteness);
            break;
        default: AssetHelper::LogError("【未知更新策略】" + std::to_string(VersionUtil::GetAppUpdatePolicy())); break;
    }
}

// ---- completeness and update road ---------------------------------------------------------

void AssetProcess::AskAfterBundlesReady() {
    // Meeting point of the completeness check and the update road. DownloadPatch is visited only
    // while the patch is not marked as present.
    SetState(AssetProcessServices::Current().IsPatchAlready() ? AssetProcessType::PreLoad
                                                              : AssetProcessType::DownloadPatch);
}

Routine AssetProcess::DoCheckBundlesCompleteness() {
    Send("Event_CheckBundlesCompleteness");
    status_ = AsyncOperationStatus::None;
    co_await impl->CheckBundlesCompleteness([this](AsyncOperationStatus status) { status_ = status; });
    {
        auto awaited3 = WaitUntil{[this] { return status_ != AsyncOperationStatus::None; }};
        co_await awaited3;
    }
    if (status_ == AsyncOperationStatus::Failed) {
        co_await RetryAfterWait(AssetProcessType::CheckBundlesCompleteness);
        co_return;
    }
    co_await NextFrame{};
    AskAfterBundlesReady();
}

Routine AssetProcess::DoUpdateStaticVersion() {
    Send("Event_UpdateStaticVersion");
    status_ = AsyncOperationStatus::None;
    co_await impl->UpdateStaticVersion([this](AsyncOperationStatus status, std::optional<std::string> version) {
        // Stored before status_ is set, because DoUpdatePatchManifest passes this version on. A
        // missing version becomes an empty text.
        packageVersion = version.value_or(std::string());
        status_ = status;
    });
    {
        auto awaited4 = WaitUntil{[this] { return status_ != AsyncOperationStatus::None; }};
        co_await awaited4;
    }
    if (status_ == AsyncOperationStatus::Failed) {
        co_await RetryAfterWait(AssetProcessType::UpdateStaticVersion);
        co_return;
    }
    Send("Event_UpdateStaticVersionOver",
         {{"version", VersionUtil::GetLocalVersion()}, {"assetVersion", packageVersion}});
    co_await NextFrame{};
    SetState(AssetProcessType::UpdatePatchManifest);
}

Routine AssetProcess::DoUpdatePatchManifest() {
    Send("Event_UpdatePatchManifest");
    status_ = AsyncOperationStatus::None;
    co_await impl->UpdatePatchManifest(packageVersion, [this](AsyncOperationStatus status) { status_ = status; });
    {
        auto awaited5 = WaitUntil{[this] { return status_ != AsyncOperationStatus::None; }};
        co_await awaited5;
    }
    if (status_ == AsyncOperationStatus::Failed) {
        co_await RetryAfterWait(AssetProcessType::UpdatePatchManifest);
        co_return;
    }
    Send("Event_UpdatePatchManifestOver");
    co_await NextFrame{};
    SetState(AssetProcessType::Download);
}

Routine AssetProcess::DoDownload() {
    Send("Event_DownLoadRes_Download");
    status_ = AsyncOperationStatus::None;
    downloadCount_ = 0;
    co_await impl->Download([this](AsyncOperationStatus status, int count) {
        // The count goes first, since a changed status_ lets the coroutine below read it.
        downloadCount_ = count;
        status_ = status;
    });
    {
        auto awaited6 = WaitUntil{[this] { return status_ != AsyncOperationStatus::None; }};
        co_await awaited6;
    }
    if (status_ == AsyncOperationStatus::Failed) {
        Send("Event_DownLoadRes_DownloadOver", {{"IsSuccess", "false"}});
        co_await RetryAfterWait(AssetProcessType::Download);
        co_return;
    }
    co_await NextFrame{};
    // Zero files is still a success: it sends one extra event and then takes the normal path.
    if (downloadCount_ == 0) Send("Event_DownLoadResEmpty");
    Send("Event_DownLoadRes_DownloadOver", {{"IsSuccess", "true"}});
    // Written only after a successful download, so after a failure the local version stays old and
    // the offered resources still count as newer. It also precedes the event, so that listeners
    // read the new version.
    LocalSaveManager::Instance().common_Version.SetValue(VersionUtil::GetResUpdateVersion());
    CSEventManager::Dispatch(CSEventType::OnPreLoginVersionChanged);
    AskAfterBundlesReady();
}

// ---- sub-package choice -------------------------------------------------------------------

Routine AssetProcess::DoDownloadPatch() {
    Send("Event_DownLoadPatchChoose");
    auto& services = AssetProcessServices::Current();
    const int64_t bytes = services.GetTotalDownloadBytes();
    const int commanderLevel = LocalSaveManager::Instance().common_CommanderLevel.GetValue();
    // Reported in units of 1024 bytes with two decimals: 1536 bytes become "1.50".
    const std::string kilobytes = Fixed2(static_cast<float>(bytes) / 1024.0f);
    // 0 means undecided, 1 enter the game, 2 download. The value is shared because the button
    // actions may outlive this coroutine's frame.
    auto choice = std::make_shared<int>(0);
    // No question is asked in quiet mode, with nothing to fetch or below level 5; the choice is
    // then 1 and the wait further down ends at once. A size of exactly 0 also marks the patch as
    // present, a negative one does not.
    if (services.IsQuiet() || bytes <= 0 || commanderLevel < 5) {
        *choice = 1;
        if (bytes == 0) services.SetPatchAlready();
    } else {
        PromptBoxRequest request;
        request.title = Text(LoginTextKey::Tips);
        std::string content = Text(LoginTextKey::DownloadPatch_Content);
        // Replaces the first "{0}" with the readable size; a text without the mark is shown
        // unchanged.
        if (auto at = content.find("{0}"); at != std::string::npos) content.replace(at, 3, AssetHelper::Bytes2M(bytes));
        request.content = std::move(content);
        request.button1Text = Text(LoginTextKey::DownloadPatch_Goon);
        request.button1Action = [choice] { *choice = 2; };
        request.button2Text = Text(LoginTextKey::DownloadPatch_EnterGame);
        request.button2Action = [choice] { *choice = 1; };
        OpenPrompt(std::move(request));
    }
    {
        auto awaited7 = WaitUntil{[choice] { return *choice != 0; }};
        co_await awaited7;
    }
    if (*choice == 1) {
        Send("Event_DownLoadPatchChooseEnterGame",
             {{"total_download", kilobytes}, {"commander_level", std::to_string(commanderLevel)}});
        co_await NextFrame{};
        SetState(AssetProcessType::PreLoad);
        co_return;
    }
    Send("Event_DownLoadPatchChooseDownload", {{"total_download", kilobytes}});
    // Starts at -1, outside the accepted results. The wait below lets only 0, 1 and 2 through,
    // which also keeps the index into names within its three entries.
    auto result = std::make_shared<int>(-1);
    services.DownloadPatch([result](int value) { *result = value; }, 3, 1);
    {
        auto awaited8 = WaitUntil{[result] { return *result == 0 || *result == 1 || *result == 2; }};
        co_await awaited8;
    }
    static const char* const names[] = {"NoDownload", "Completed", "Failed"};
    Send("Event_DownLoadPatchChooseDownloadResult", {{"total_download", kilobytes},
                                                     {"result", names[*result]},
                                                     {"commander_level", std::to_string(commanderLevel)}});
    // Only result 2 is repeated, and the repeat runs this whole state again, including the
    // question. Results 0 and 1 both go on to PreLoad.
    if (*result == 2) {
        co_await RetryAfterWait(AssetProcessType::DownloadPatch);
        co_return;
    }
    co_await NextFrame{};
    SetState(AssetProcessType::PreLoad);
}

// ---- preload, scripts, quiet load -----------------------------------------------------------

Routine AssetProcess::DoPreLoad() {
    std::string assetVersion;
    // The version is for the event alone; without a default package it is sent as empty text and
    // loading goes on.
    if (auto package = platform::bundles::BundleSystem::GetPackage(defaultPackage))
        assetVersion = package->GetPackageVersion();
    Send("Event_LoadRes", {{"version", VersionUtil::GetLocalVersion()}, {"assetVersion", assetVersion}});
    co_await impl->PreLoadAssets();
    co_await NextFrame{};
    Send("Event_LoadResOver");
    SetState(AssetProcessType::RequireLuas);
}

Routine AssetProcess::DoRequireLuas() {
    Send("Event_LuaVmInit");
    status_ = AsyncOperationStatus::None;
    co_await impl->RequireLuas([this](AsyncOperationStatus status) { status_ = status; });
    // No WaitUntil comes first here, so the callback must have run by the time RequireLuas
    // finishes. Anything but Failed moves on to QuietLoad.
    if (status_ == AsyncOperationStatus::Failed) {
        co_await RetryAfterWait(AssetProcessType::RequireLuas);
        co_return;
    }
    co_await NextFrame{};
    Send("Event_LuaVmInitOver");
    SetState(AssetProcessType::QuietLoad);
}

Routine AssetProcess::DoQuietLoad() { co_await impl->QuietLoadAssets(); }

// ---- pre-login panel and prompts ------------------------------------------------------------

void AssetProcess::LoadPreLoginPanel() {
    auto templ = platform::engine::Resources::LoadTemplate(kPreLoginPanelResource);
    // A missing panel is logged and skipped; Awake still goes on to create impl.
    if (!templ) {
        AssetHelper::LogError(std::string("【登录前界面缺失】") + kPreLoginPanelResource);
        return;
    }
    // The provider is asked at load time and may be unset or return null; the panel then keeps no
    // parent from here.
    platform::engine::Transform* parent = PanelParent() ? PanelParent()() : nullptr;
    platform::engine::SceneObject* panel = templ->Instantiate();
    if (!panel) return;
    if (parent) panel->transform().SetParent(parent, false);
    preLoginPanel = panel;
}

void AssetProcess::DestroyPreLoginPanel() {
    // The handle is checked first, so a panel that is already gone, or a second call, does
    // nothing.
    if (platform::engine::SceneObject* panel = preLoginPanel.Get()) platform::engine::SceneObject::Destroy(panel);
    preLoginPanel = nullptr;
}

void AssetProcess::OpenPrompt(PromptBoxRequest request) {
    // Tries to open at once. The request is moved only after that has failed, so the waiting
    // routine receives it whole.
    if (!PromptBoxService::IsOpened() && PromptBoxService::Open(request)) return;
    StartRoutine(OpenPromptWhenFree(std::move(request)));
}

// Takes the request by value, so the coroutine frame owns it over the frames it waits. There is no
// limit on the wait; it ends when Open succeeds.
Routine AssetProcess::OpenPromptWhenFree(PromptBoxRequest request) {
    // Another box is open (or no prompt service yet): ask again once per frame.
    while (true) {
        co_await NextFrame{};
        if (!PromptBoxService::IsOpened() && PromptBoxService::Open(request)) co_return;
    }
}

}  // namespace KDV::Asset
