#pragma once
#include <vector>

#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/scroll/CellInfo.h"

namespace CircularScrollView {

// One group of an expandable list: its header, its fold state and its cells.
struct ExpandInfo {
    platform::engine::Ref<platform::engine::SceneObject> button;
    bool isExpand = false;
    std::vector<CellInfo> cellInfos;
    // Main-axis length of all the group's lines.
    float size = 0;
    int cellCount = 0;
};

}  // namespace CircularScrollView
