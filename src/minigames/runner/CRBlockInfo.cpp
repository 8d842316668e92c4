/*
 * Draws a block's ground outline and turns its scene data into the plain export structure. Export
 * reads the objects' positions relative to this block's own transform.
 */
#include "minigames/runner/CRBlockInfo.h"

#include "platform/engine/scene/Transform.h"

namespace CR {

void CRBlockInfo::RebuildOutline() {
    // The cast comes before the halving, so a width of 5 gives 2.5; the fifth point repeats the
    // first to close the loop.
    const float half = static_cast<float>(width) / 2, len = static_cast<float>(length);
    linePos = {{-half, 0, 0}, {half, 0, 0}, {half, 0, len}, {-half, 0, len}, {-half, 0, 0}};
}

CRExportUtils::CRBlockContent CRBlockInfo::Export() const {
    CRExportUtils::CRBlockContent c;
    c.blockId = blockId;
    c.length = length;
    c.blockSceneInfo.getResType = blockSceneInfo.getResType;
    // The parameter class follows the resource type; for other types paramInfo is left as
    // constructed.
    if (blockSceneInfo.getResType == static_cast<int>(CREnum::EGetResType::ById)) {
        auto p = std::make_shared<CRBlockSceneParam::ById>();
        p->resId = blockSceneInfo.resId;
        c.blockSceneInfo.paramInfo = p;
    } else if (blockSceneInfo.getResType == static_cast<int>(CREnum::EGetResType::Random)) {
        auto p = std::make_shared<CRBlockSceneParam::Random>();
        p->resIds = blockSceneInfo.resIds;
        c.blockSceneInfo.paramInfo = p;
    }
    // Keys start at 1 and follow list order.
    int key = 1;
    for (const auto& o : blockObjectInfos) {
        CRExportUtils::CRBlockObjectInfo info;
        info.resId = o.resId;
        info.gamePlayId = o.gamePlayId;
        // Without a parent transform localPos keeps its initial value, but the object is still
        // exported.
        if (o.parentTrans) {
            const auto p = transform().InverseTransformPoint(o.parentTrans->position());
            info.localPos = {p.x, p.y, p.z};
        }
        c.blockObjectInfos[key++] = info;
    }
    return c;
}

}  // namespace CR
