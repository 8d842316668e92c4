#pragma once
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// The renderer that draws a particle system's particles, beside it on the same object.
// `material()` gives the renderer its own instance, made on first use.
class ParticleSystemRenderer : public Renderer {
public:
    MaterialPtr sharedMaterial;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("sharedMaterial", &ParticleSystemRenderer::sharedMaterial, Template | Copy);
    }

    Material& material() {
        if (!instance_) {
            instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
            instance_->name += " (Instance)";
            sharedMaterial = instance_;
        }
        return *instance_;
    }

private:
    MaterialPtr instance_;
};

}  // namespace platform::engine
