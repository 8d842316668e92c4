#pragma once
#include "assets/process/AssetProcessType.h"
#include "platform/engine/scene/Component.h"

// Start-up of the stand-alone puzzle-skill scene: the host services in a shorter form, the
// asset process run by this component itself, and the Lua game started as soon as the scripts
// are required, without waiting for the publisher login.
class PuzzleSkillEntrance : public platform::engine::Component {
public:
    // No fields.
    template <class D>
    static void DescribeFields(D&) {}

    static constexpr int kTargetFrameRate = 60;

    void Start() override { DoInit(); }
    void OnDestroy() override;

    // The screen never sleeps; 60 frames per second.
    void InitConfigs();
    void DestroyThis();

private:
    void DoInit();
    void InitScripts();
    void OnAssetProcessEnd(KDV::Asset::AssetProcessType state);
    void StartGame();
};
