#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace platform::engine {

// Hands its object's renderer the mesh to draw.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
};

}  // namespace platform::engine
