#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A picture drawn in the world: its tint, the size it is drawn at (world units), the sprite and
// the material it draws with. `material()` gives the renderer its own instance (a copy of the
// shared one, made on first use), so changing it touches no other renderer.
class SpriteRenderer : public Renderer {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    Vector2 size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }

    // Templates give the drawn size; the rest is set by code. Copies carry the tint, the size,
    // the sprite and the shared material.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor, Copy);
        d.Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize, Template | Copy);
        d.Field("sprite", &SpriteRenderer::sprite, Copy);
        d.Property("sharedMaterial", &SpriteRenderer::sharedMaterial, &SpriteRenderer::SetSharedMaterial, Copy);
    }

    SpritePtr sprite;
    const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
    // Draws with this material from now on (no instance is made).
    void SetSharedMaterial(MaterialPtr m) {
        sharedMaterial_ = std::move(m);
        instance_.reset();
    }
    Material& material() {
        if (!instance_) {
            instance_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
            instance_->name += " (Instance)";
            sharedMaterial_ = instance_;
        }
        return *instance_;
    }
    bool hasMaterialInstance() const { return instance_ != nullptr; }

private:
    Color color_{1, 1, 1, 1};
    Vector2 size_{1, 1};
    MaterialPtr sharedMaterial_;
    MaterialPtr instance_;
};

}  // namespace platform::engine
