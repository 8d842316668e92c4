#pragma once
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// Hands its object's renderer the mesh to draw.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;

    // Set by code; copies carry it.
    template <class D>
    static void DescribeFields(D& d) {
        d.Field("sharedMesh", &MeshFilter::sharedMesh, platform::engine::FieldUse::Copy);
    }
};

}  // namespace platform::engine
