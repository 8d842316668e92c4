/*
 * Draws a quad over the full rect and maps uvRect onto it, in fractions of the texture. The
 * setters mark the vertices dirty so that OnPopulateMesh runs with the new values.
 */
#include "platform/uikit/RawImage.h"

#include "platform/uikit/RectTransform.h"
#include "platform/uikit/VertexHelper.h"

namespace platform::uikit {

void RawImage::SetTexture(engine::TexturePtr t) {
    texture_ = std::move(t);
    SetVerticesDirty();
}
void RawImage::SetUvRect(const engine::Rect& r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Without a texture there is no pixel size to take, so the rect stays as it is.
    if (!rt || !texture_) return;
    // Only the shown region counts: a 256-wide texture with a uvRect width of 0.5 gives 128.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                  static_cast<float>(texture_->width()) * uvRect_.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                  static_cast<float>(texture_->height()) * uvRect_.height);
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect_.xMin(), uvRect_.yMin()},
            {uvRect_.xMax(), uvRect_.yMax()});
}

}  // namespace platform::uikit
