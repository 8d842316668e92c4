/*
 * Registers both flip-book components for templates by name; their fields are described in the
 * classes themselves, so none is listed here.
 */
#include "world/frames/FrameAnimationComponentTypes.h"

#include "platform/engine/templates/FieldList.h"
#include "world/frames/FrameAnimation.h"
#include "world/frames/UIFrameAnimation.h"

namespace Game {

void FrameAnimationComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<FrameAnimation>::Register("FrameAnimation");
    FieldList<UIFrameAnimation>::Register("UIFrameAnimation");
}

}  // namespace Game
