/*
 * Looks the layer up by name until a nonzero index is cached.
 */
#include "core/LayerData.h"

#include "platform/engine/scene/LayerMask.h"

int LayerData::MapCollider() {
    if (mapCollider_ == 0) mapCollider_ = platform::engine::LayerMask::NameToLayer("MapCollider");
    return mapCollider_;
}
