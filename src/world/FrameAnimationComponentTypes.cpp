/*
 * Registers the two frame animation components with FieldList, so templates can refer to them by
 * class name.
 */
#include "world/FrameAnimationComponentTypes.h"

#include "platform/engine/FieldList.h"
#include "world/FrameAnimation.h"
#include "world/UIFrameAnimation.h"

namespace Game {

void FrameAnimationComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<FrameAnimation>::Register("FrameAnimation");
    FieldList<UIFrameAnimation>::Register("UIFrameAnimation");
}

}  // namespace Game
