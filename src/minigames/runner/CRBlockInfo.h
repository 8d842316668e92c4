#pragma once
#include <vector>

#include "minigames/runner/CREnum.h"
#include "minigames/runner/CRExportUtils.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {
class Transform;
}

// How a block's scenery is chosen.
struct TBBlockSceneInfo {
    int getResType = static_cast<int>(CREnum::EGetResType::ById);
    std::vector<int> resIds;
    int resId = 0;
};

// A level object of a block and the editor object placed for it.
struct TBBlockObjectInfo {
    int resId = 0;
    int gamePlayId = 0;
    platform::engine::Ref<platform::engine::Transform> parentTrans;
};

namespace CR {

// One level block (a stretch of track) as the level tools edit it.
class CRBlockInfo : public platform::engine::Component {
public:
    static constexpr const char* LuaExportFolder = "/ScriptsLua/Ability/CountRunner/CRBlockInfo";
    static constexpr const char* SaveInfoFolder = "/ThirdParty/CountRunner/LevelEditor/Prefab/BlockInfos";
    static constexpr const char* JsonExportFolder = "/ThirdParty/CountRunner/LevelEditor/Gen";
    static constexpr const char* ResourceFolderAA = "Assets/GameAssets/AA_Asset";
    static constexpr const char* BlockObjectTempTag = "EditorOnly";
    static inline platform::engine::Ref<platform::engine::Transform> currentTransform;

    int blockId = 0;
    int width = 40;
    int length = 20;
    TBBlockSceneInfo blockSceneInfo;
    std::vector<TBBlockObjectInfo> blockObjectInfos;
    std::vector<platform::engine::Vector3> linePos;

    // The outline drawn for the block: the closed rectangle in the block's local frame.
    void RebuildOutline();
    // The export record: object positions local to the block, objects keyed 1..n in list order.
    CRExportUtils::CRBlockContent Export() const;
};

}  // namespace CR
