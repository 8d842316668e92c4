#pragma once
#include <vector>

#include "platform/uikit/MeshModifier.h"
#include "platform/uikit/UIVertex.h"

namespace platform::uikit {

class Graphic;

// A mesh modifier that belongs to the graphic on its object: turning it on or off, or
// changing one of its parameters, makes that graphic rebuild its vertices.
class BaseMeshEffect : public MeshModifier {
public:
    // The graphic on this object, or nullptr.
    Graphic* graphic() const;
    // Whether the effect takes part in mesh builds (enabled on an active object).
    bool IsActive() const { return isActiveAndEnabled(); }

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

protected:
    void SetGraphicDirty() const;
    // The mesh as a stream list (six vertices per quad) to rewrite, then handed back as the
    // new mesh. The list is kept for the next rebuild, so a rebuild allocates nothing once warm.
    std::vector<UIVertex>& TakeStream(VertexHelper& vh);
    void GiveBack(VertexHelper& vh);

private:
    std::vector<UIVertex> stream_;
};

}  // namespace platform::uikit
