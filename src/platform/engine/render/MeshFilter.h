#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/render/Mesh.h"

namespace platform::engine {

// Hands its object's renderer the mesh to draw.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
};

}  // namespace platform::engine
