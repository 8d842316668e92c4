#pragma once
#include "platform/engine/render/Texture.h"
#include "platform/uikit/MaskableGraphic.h"

namespace platform::uikit {

// A whole texture drawn over the rect with a chosen region of it (uvRect).
class RawImage : public MaskableGraphic {
public:
    engine::TexturePtr texture() const { return texture_; }
    void SetTexture(engine::TexturePtr t);
    engine::Rect uvRect() const { return uvRect_; }
    void SetUvRect(const engine::Rect& r);
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    engine::TexturePtr texture_;
    engine::Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform::uikit
