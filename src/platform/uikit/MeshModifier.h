#pragma once
#include "platform/engine/scene/Component.h"

namespace platform::uikit {

class VertexHelper;

// A component that changes the vertices of the graphic on its object after they are built.
class MeshModifier : public engine::Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace platform::uikit
