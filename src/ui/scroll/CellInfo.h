#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace CircularScrollView {

// One list index: where its cell sits in the content (top-left corner, y upwards, so lines
// below the top are negative) and the cell object bound to it while it is in reach.
struct CellInfo {
    platform::engine::Vector3 pos{0, 0, 0};
    platform::engine::Ref<platform::engine::SceneObject> obj;
};

}  // namespace CircularScrollView
