#pragma once
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// Something drawn: where it sorts among the others (sorting layer id, then order).
class Renderer : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;

    template <class D>
    static void DescribeFields(D& d) {
        d.Field("sortingLayerID", &Renderer::sortingLayerID, FieldUse::Template | FieldUse::Copy);
        d.Field("sortingOrder", &Renderer::sortingOrder, FieldUse::Template | FieldUse::Copy);
    }

    // The renderer keeps a copy of the block it was given; readers get that copy back.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }

private:
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace platform::engine
