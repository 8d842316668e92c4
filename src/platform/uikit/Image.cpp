/*
 * Builds one textured quad for a sprite. Setters store a value and mark the vertices dirty;
 * OnPopulateMesh later derives the corners and texture coordinates from the rect, the sprite and
 * the fill settings. Its steps depend on order: texture region, then aspect fit, then fill, so
 * that the fill cuts the fitted picture and not the bare rect.
 */
#include "platform/uikit/Image.h"

#include <algorithm>

#include "platform/uikit/RectTransform.h"
#include "platform/uikit/VertexHelper.h"

namespace platform::uikit {

void Image::SetSprite(SpritePtr s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
}
void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so pushing a full image past 1 marks nothing dirty.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}

// With no sprite this is 0, which makes a parent layout group fall back to the rect's size unless
// another graphic on the object asks for more.
float Image::preferredWidth() const { return sprite_ ? sprite_->rect.width : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect.height : 0; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.height);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    engine::Vector2 min{r.xMin(), r.yMin()}, max{r.xMax(), r.yMax()};
    // The whole texture range, kept when there is no sprite or its texture has no size to divide
    // by.
    engine::Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite_ && sprite_->texture && sprite_->texture->width() > 0 && sprite_->texture->height() > 0) {
        const engine::Vector2 tex{static_cast<float>(sprite_->texture->width()),
                                  static_cast<float>(sprite_->texture->height())};
        // Pixels become fractions of the texture: a sprite at x 64, 64 wide, in a 256-wide texture
        // spans 0.25 to 0.5.
        uvMin = engine::Vector2{sprite_->rect.x, sprite_->rect.y} / tex;
        uvMax = engine::Vector2{sprite_->rect.xMax(), sprite_->rect.yMax()} / tex;
    }
    if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.width > 0 &&
        r.height > 0) {
        const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
        const float rectAspect = r.width / r.height;
        // A relatively wider sprite keeps the full width and loses height: 200x100 in a 100x100
        // rect gives h = 50. The pivot shares out the spare 50, so a pivot of 0.5 leaves 25 on
        // each side.
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            min.y = r.yMin() + (r.height - h) * rt->pivot().y;
            max.y = min.y + h;
        } else {
            const float w = r.height * spriteAspect;
            min.x = r.xMin() + (r.width - w) * rt->pivot().x;
            max.x = min.x + w;
        }
    }
    if (type_ == Type::Filled) {
        // An empty fill adds no quad at all.
        if (fillAmount_ <= 0) return;
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : fillMethod_ == FillMethod::Vertical ? 1 : -1;
        if (axis >= 0) {
            // Position and texture range shrink by the same fraction, so the picture is cut and
            // not squeezed. At 0.25 on a width of 200 from origin 1, the last 50 units remain,
            // showing the last quarter of the sprite.
            const float span = (max[axis] - min[axis]) * fillAmount_;
            const float uvSpan = (uvMax[axis] - uvMin[axis]) * fillAmount_;
            if (fillOrigin_ == 1) {
                min[axis] = max[axis] - span;
                uvMin[axis] = uvMax[axis] - uvSpan;
            } else {
                max[axis] = min[axis] + span;
                uvMax[axis] = uvMin[axis] + uvSpan;
            }
        }
    }
    AddQuad(vh, min, max, uvMin, uvMax);
}

}  // namespace platform::uikit
