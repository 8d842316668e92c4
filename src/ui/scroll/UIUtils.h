#pragma once
#include "platform/engine/scene/SceneObject.h"

namespace CircularScrollView {

// Activation as the views' pools do it: through the object helpers, nothing for none.
class UIUtils {
public:
    static void SetActive(platform::engine::SceneObject* obj, bool active);
};

}  // namespace CircularScrollView
