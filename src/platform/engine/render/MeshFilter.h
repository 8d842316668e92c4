#pragma once
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/Component.h"

namespace platform::engine {

// Hands its object's renderer the mesh to draw.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
};

}  // namespace platform::engine
