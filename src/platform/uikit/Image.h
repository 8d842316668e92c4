/*
 * Holds the sprite and the settings that shape its quad. State stays private because a change must
 * also mark the vertices dirty, which the setters do, and templates and copies go through those
 * same setters.
 */
#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/MaskableGraphic.h"
#include "platform/uikit/Sprite.h"

namespace platform::uikit {

// A sprite drawn over the rect: whole, sliced, tiled or filled part-way.
class Image : public MaskableGraphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    SpritePtr sprite() const { return sprite_; }
    // Keeps the rect as it is; call SetNativeSize afterwards to fit it to the new sprite.
    void SetSprite(SpritePtr s);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    // Origin of the fill: 0 = left / bottom, 1 = right / top (horizontal, vertical).
    int fillOrigin() const { return fillOrigin_; }
    // Stored unchecked; a value other than 1 fills from the left or bottom.
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    // Clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    // Has no visible effect unless the type is Filled.
    void SetFillAmount(float v);
    bool preserveAspect() const { return preserveAspect_; }
    // Shrinks the drawn quad inside the rect; the rect itself does not change.
    void SetPreserveAspect(bool v);
    // Sizes the rect to the sprite's pixel size.
    // Templates name the sprite; copies share it.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        MaskableGraphic::DescribeFields(d);
        // Registered with getter and setter rather than as a raw field, so a loaded or copied
        // value is clamped where needed and triggers a rebuild.
        d.Property("sprite", &Image::sprite, &Image::SetSprite, Template | Copy);
        d.Property("type", &Image::type, &Image::SetType, Template | Copy);
        d.Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod, Template | Copy);
        d.Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin, Template | Copy);
        d.Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise, Template | Copy);
        d.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount, Template | Copy);
        d.Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect, Template | Copy);
    }

    // Does nothing without a sprite or a RectTransform.
    void SetNativeSize();

    // The sprite's pixel size, whatever the rect or preserveAspect says; layout groups read it to
    // size the child.
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    // Starts full, so switching to Filled hides nothing until the amount is lowered.
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace platform::uikit
