#pragma once
#include <vector>

#include "minigames/runner/CREnum.h"
#include "minigames/runner/CRExportUtils.h"
#include "minigames/runner/CRLevelParams.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {
class Transform;
}

struct CRLevelCameraInfo {
    platform::engine::Vector2 cameraLookAt{0, 0};
    float cameraRotation = 50;
    float cameraFOV = 20;
    float cameraDistance = 60;
};

// One trigger event of a block; the kind selects which record is meant.
struct CRLevelBlockEnenyParamInfo {
    int triggerTag = 0;
    int eventParamType = static_cast<int>(CREnum::ELevelBlockEventParamType::Empty);
    CRLevelBlockEventParam::ParamBase emptyInfo;
    CRLevelBlockEventParam::MemberChange memberChangeInfo;
    CRLevelBlockEventParam::SendActionEvent sendActionEventInfo;
};

// One entity parameter of a block; the kind selects which record is meant.
struct CRLevelBlockEntityParamInfo {
    int entityParamType = static_cast<int>(CREnum::ELevelBlockEntityParamType::Empty);
    CRLevelBlockEntityParam::Enemy enemyInfo;
    CRLevelBlockEntityParam::ReciveActionEvent reciveActionEventInfo;
};

struct CRLevelBlockParamInfo {
    std::vector<CRLevelBlockEnenyParamInfo> levelBlockEventParamInfos;
    std::vector<CRLevelBlockEntityParamInfo> levelBlockEntityParamInfos;
};

struct CRLevelBlockInfo {
    int blockId = 0;
    int count = 1;
    std::vector<CRLevelBlockParamInfo> levelBlockParamInfos;
};

namespace CR {

// One runner level as the level tools edit it: camera set-up and the blocks in track order.
class CRLevelInfo : public platform::engine::Component {
public:
    static constexpr const char* LuaExportFolder = "/ScriptsLua/Ability/CountRunner/CRLevelInfo";
    static constexpr const char* SaveInfoFolder = "/ThirdParty/CountRunner/LevelEditor/Prefab/LevelInfos";
    static constexpr const char* ResourceFolderAA = "Assets/GameAssets/AA_Asset";
    static constexpr const char* BlockObjectTempTag = "EditorOnly";
    static inline platform::engine::Ref<platform::engine::Transform> currentTransform;

    CRLevelCameraInfo cameraInfo;
    std::vector<CRLevelBlockInfo> levelBlockInfos;

    // Applies the camera set-up to the main camera, when there is one.
    void RefreshCamera();
    // The export record: maps keyed 1..n in list order, each parameter as its chosen kind.
    CRExportUtils::CRLevelContent Export() const;
};

}  // namespace CR
