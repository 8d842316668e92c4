/*
 * Registers the camera rig's described fields under its class name, which templates use to refer
 * to it.
 */
#include "arena/camera/ArenaSLGCameraComponentTypes.h"

#include "arena/camera/ArenaSLGCamera.h"
#include "platform/engine/templates/FieldList.h"

namespace ArenaSLG {

void ArenaSLGCameraComponentTypes::Register() {
    platform::engine::FieldList<ArenaSLGCamera>::Register("ArenaSLGCamera");
}

}  // namespace ArenaSLG
