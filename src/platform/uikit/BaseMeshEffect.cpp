#include "platform/uikit/BaseMeshEffect.h"

#include "platform/engine/SceneObject.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

Graphic* BaseMeshEffect::graphic() const { return sceneObject()->GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace platform::uikit
