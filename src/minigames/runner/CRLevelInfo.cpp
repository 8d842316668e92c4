/*
 * Converts the edited level into the records that CRExportUtils::ToJson writes, and applies the
 * level's camera settings to the main camera. Export walks the blocks, then their parameter sets,
 * then each set's events and entities. EventOf and EntityOf pick the record class from the stored
 * type number, and that class later decides which members reach the JSON. Export only reads the
 * component.
 */
#include "minigames/runner/CRLevelInfo.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/map/LevelEditorTools.h"

namespace CR {

namespace {
using Kind = CREnum::ELevelBlockEventParamType;
using EntityKind = CREnum::ELevelBlockEntityParamType;

std::shared_ptr<CRLevelBlockEventParam::ParamBase> EventOf(const CRLevelBlockEnenyParamInfo& info) {
    std::shared_ptr<CRLevelBlockEventParam::ParamBase> out;
    // An entry has a separate slot for each kind, and only the slot named by the type number is
    // exported. Empty and unknown numbers share the default.
    switch (static_cast<Kind>(info.eventParamType)) {
        case Kind::MemberChange:
            out = std::make_shared<CRLevelBlockEventParam::MemberChange>(info.memberChangeInfo);
            break;
        case Kind::SendActionEvent:
            out = std::make_shared<CRLevelBlockEventParam::SendActionEvent>(info.sendActionEventInfo);
            break;
        default: out = std::make_shared<CRLevelBlockEventParam::ParamBase>(info.emptyInfo); break;
    }
    // The tag belongs to the entry, not to a slot, so it is set after the switch and replaces
    // whatever the chosen slot held.
    out->triggerTag = info.triggerTag;
    return out;
}

std::shared_ptr<CRLevelBlockEntityParam::ParamBase> EntityOf(const CRLevelBlockEntityParamInfo& info) {
    std::shared_ptr<CRLevelBlockEntityParam::ParamBase> out;
    switch (static_cast<EntityKind>(info.entityParamType)) {
        case EntityKind::Enemy: out = std::make_shared<CRLevelBlockEntityParam::Enemy>(info.enemyInfo); break;
        case EntityKind::ReciveActionEvent:
            out = std::make_shared<CRLevelBlockEntityParam::ReciveActionEvent>(info.reciveActionEventInfo);
            break;
        default: out = std::make_shared<CRLevelBlockEntityParam::ParamBase>(); break;
    }
    // The number is copied as stored, even when it matches no kind: 7 gives a base record that
    // still says 7.
    out->entityParamType = info.entityParamType;
    return out;
}
}  // namespace

void CRLevelInfo::RefreshCamera() {
    auto* camera = platform::engine::Camera::main();
    if (!camera) return;
    camera->SetFieldOfView(cameraInfo.cameraFOV);
    // The look-at point lies on the ground plane, so its y becomes world z: (3, 8) turns into (3,
    // 0, 8).
    LevelEditorTools::SetTransformByTarget(camera->sceneObject(),
                                           {cameraInfo.cameraLookAt.x, 0, cameraInfo.cameraLookAt.y},
                                           cameraInfo.cameraDistance, cameraInfo.cameraRotation);
}

CRExportUtils::CRLevelContent CRLevelInfo::Export() const {
    CRExportUtils::CRLevelContent c;
    c.cameraInfo.cameraLookAt = {cameraInfo.cameraLookAt.x, cameraInfo.cameraLookAt.y};
    c.cameraInfo.cameraRotation = cameraInfo.cameraRotation;
    c.cameraInfo.cameraFOV = cameraInfo.cameraFOV;
    c.cameraInfo.cameraDistance = cameraInfo.cameraDistance;
    for (const auto& block : levelBlockInfos) {
        CRExportUtils::CRLevelBlockInfo b;
        b.blockId = block.blockId;
        b.count = block.count;
        // Keys start at 1 in each block and follow list order, so three parameter sets get 1, 2
        // and 3 and OrderedArray later writes them in that same order.
        int key = 1;
        for (const auto& params : block.levelBlockParamInfos) {
            CRExportUtils::CRLevelBlockParamInfo p;
            // Event keys restart at 1 for each parameter set.
            int eventKey = 1;
            for (const auto& e : params.levelBlockEventParamInfos) p.eventParam[eventKey++] = EventOf(e);
            // Entities go into a vector, so their order alone identifies them and no key is
            // needed.
            for (const auto& e : params.levelBlockEntityParamInfos) p.entityParam.push_back(EntityOf(e));
            b.paramInfo[key++] = std::move(p);
        }
        c.levelBlockInfos.push_back(std::move(b));
    }
    return c;
}

}  // namespace CR
