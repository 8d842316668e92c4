#pragma once
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A renderer that draws with a material. `material()` gives the renderer its own instance
// (a copy of the shared one, made on first use), so changing it touches no other renderer.
class MeshRenderer : public Renderer {
public:
    MaterialPtr sharedMaterial;

    // Templates name the shader of a material of its own ("shader"); copies carry the material.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Custom("shader", Template);
        d.Field("sharedMaterial", &MeshRenderer::sharedMaterial, Copy);
    }

    Material& material();
    bool hasMaterialInstance() const { return instance_ != nullptr; }

private:
    MaterialPtr instance_;
};

}  // namespace platform::engine
