/*
 * Links a mesh effect to the graphic on its object and lends out one kept vertex list: TakeStream
 * fills it, the effect rewrites it, and GiveBack returns it as the mesh.
 */
#include "platform/uikit/BaseMeshEffect.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/VertexHelper.h"

namespace platform::uikit {

Graphic* BaseMeshEffect::graphic() const { return sceneObject()->GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

std::vector<UIVertex>& BaseMeshEffect::TakeStream(VertexHelper& vh) {
    vh.GetUIVertexStream(stream_);
    return stream_;
}

void BaseMeshEffect::GiveBack(VertexHelper& vh) { vh.SwapUIVertexTriangleStream(stream_); }

}  // namespace platform::uikit
