/*
 * Copies the shared material on first access, then points sharedMaterial at the copy so both refer
 * to one instance.
 */
#include "platform/engine/render/MeshRenderer.h"

namespace platform::engine {

Material& MeshRenderer::material() {
    if (!instance_) {
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        instance_->name += " (Instance)";
        sharedMaterial = instance_;
    }
    return *instance_;
}

}  // namespace platform::engine
