#pragma once
#include "platform/engine/render/Texture.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/MaskableGraphic.h"

namespace platform::uikit {

// A whole texture drawn over the rect with a chosen region of it (uvRect).
class RawImage : public MaskableGraphic {
public:
    engine::TexturePtr texture() const { return texture_; }
    void SetTexture(engine::TexturePtr t);
    engine::Rect uvRect() const { return uvRect_; }
    void SetUvRect(const engine::Rect& r);
    // The texture is set by code; copies share it.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        MaskableGraphic::DescribeFields(d);
        d.Property("texture", &RawImage::texture, &RawImage::SetTexture, Copy);
        d.Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect, Template | Copy);
    }

    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    engine::TexturePtr texture_;
    engine::Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform::uikit
