#pragma once
#include "assets/process/AssetProcessType.h"
#include "platform/engine/scene/Component.h"

// Runs the start-up sequence once: applies the build configuration, creates and initialises the
// global services in their fixed order, follows the asset process through its end events and,
// once the scripts are required (and, in domestic builds, the publisher login has succeeded),
// hands control to the scripts. Then it removes itself.
class GameEntrance : public platform::engine::Component {
public:
    static constexpr int kTargetFrameRate = 45;

    bool isRequireLuasProcessEnd = false;

    void Start() override { DoInit(); }
    void OnDestroy() override;

private:
    void DoInit();
    void InitConfigs();
    void LogConfig();
    void InitScripts();
    void OnAssetProcessEnd(KDV::Asset::AssetProcessType state);
    void OnLoginSDKSuccess();
    void OnPreloadEnd();
    // The resource version and the publisher user id for the crash records, once known.
    void TellCrashReportService();
    void StartGame();
    void LogConfig2();
    void DestroyThis();
    bool LoginAllowsStart() const;

    bool listensForLogin_ = false;
};
