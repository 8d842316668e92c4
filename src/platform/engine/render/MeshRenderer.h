#pragma once
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"

namespace platform::engine {

// A renderer that draws with a material. `material()` gives the renderer its own instance
// (a copy of the shared one, made on first use), so changing it touches no other renderer.
class MeshRenderer : public Renderer {
public:
    MaterialPtr sharedMaterial;
    Material& material();
    bool hasMaterialInstance() const { return instance_ != nullptr; }

private:
    MaterialPtr instance_;
};

}  // namespace platform::engine
