#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/AsyncOperationStatus.h"
#include "assets/process/AssetProcessType.h"
#include "core/MonoSingleton.h"
#include "core/PromptBoxService.h"
#include "platform/engine/scene/Routine.h"

namespace platform::engine {
class Transform;
}

namespace KDV::Asset {

class AssetProcessImpl;

// The start-up state machine: from a fresh launch to every needed asset category loaded and
// every Lua script required. States run one at a time as routines on this component; each
// announces its begin and end on the host bus and asks for the next state itself. A failed state
// pauses one second and runs again; the retry after that waits for the player's confirmation.
class AssetProcess : public MonoSingleton<AssetProcess> {
public:
    static constexpr const char* kPreLoginPanelResource = "PreLogin/PreLoginPanel";
    static constexpr double kFailureWaitSeconds = 1.0;

    AssetProcessType state = AssetProcessType::None;
    std::unique_ptr<AssetProcessImpl> impl;
    platform::engine::Ref<platform::engine::SceneObject> preLoginPanel;
    int maxRetryTimes = 1;
    int currentRetryTimes = 0;
    const double wait = kFailureWaitSeconds;
    std::string defaultPackage = "P1";
    std::string packageVersion;

    AssetProcess();
    ~AssetProcess() override;

    // Creation: shows the pre-login panel and makes the worker.
    void Awake() override;
    void Init() override;
    void SetState(AssetProcessType next);
    bool CheckRetryTimes(AssetProcessType currentState, AssetProcessType nextState);
    void LoadPreLoginPanel();
    void DestroyPreLoginPanel();

    // Where the pre-login panel is placed (the interface root's canvas rectangle); the interface
    // layer registers it. Without one the panel stays at the scene root.
    using ParentProvider = std::function<platform::engine::Transform*()>;
    static void SetPreLoginPanelParent(ParentProvider provider);

    // True once the QuietLoad state has ended.
    bool IsComplete() const { return complete_; }
    // Whether the attempt whose end event is being raised failed (end events follow failed
    // attempts too; the start-up only moves on after a successful one).
    bool LastAttemptFailed() const { return lastAttemptFailed_; }
    // Opens the prompt now, or as soon as the box that is open now has closed (the states' own
    // questions and those of their workers).
    void OpenPrompt(PromptBoxRequest request);

private:
    platform::engine::Routine DoSetState();
    platform::engine::Routine RunState(AssetProcessType begun);
    platform::engine::Routine DoGetPolicy();
    platform::engine::Routine DoInitAssetPackage();
    platform::engine::Routine DoCheckBundlesCompleteness();
    platform::engine::Routine DoUpdateStaticVersion();
    platform::engine::Routine DoUpdatePatchManifest();
    platform::engine::Routine DoDownload();
    platform::engine::Routine DoDownloadPatch();
    platform::engine::Routine DoPreLoad();
    platform::engine::Routine DoRequireLuas();
    platform::engine::Routine DoQuietLoad();
    platform::engine::Routine RetryAfterWait(AssetProcessType same);
    void ChooseAfterPolicy();
    void ChooseRoad();
    void AskAfterBundlesReady();
    platform::engine::Routine OpenPromptWhenFree(PromptBoxRequest request);

    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    int downloadCount_ = 0;
    uint64_t runnerTicket_ = 0;
    bool complete_ = false;
    bool lastAttemptFailed_ = false;
    int failures_ = 0;
};

}  // namespace KDV::Asset
