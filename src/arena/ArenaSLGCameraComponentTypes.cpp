/*
 * Registers the arena camera by name through FieldList, with no reader written here.
 */
#include "arena/ArenaSLGCameraComponentTypes.h"

#include "arena/ArenaSLGCamera.h"
#include "platform/engine/FieldList.h"

namespace ArenaSLG {

void ArenaSLGCameraComponentTypes::Register() {
    platform::engine::FieldList<ArenaSLGCamera>::Register("ArenaSLGCamera");
}

}  // namespace ArenaSLG
