/*
 * Switches a scene object's active state through GameObjectExtention::SetActiveEx and ignores a
 * null object.
 */
#include "ui/scroll/UIUtils.h"

#include "ui/objects/GameObjectExtention.h"

namespace CircularScrollView {

void UIUtils::SetActive(platform::engine::SceneObject* obj, bool active) {
    if (!obj) return;
    GameObjectExtention::SetActiveEx(obj, active);
}

}  // namespace CircularScrollView
