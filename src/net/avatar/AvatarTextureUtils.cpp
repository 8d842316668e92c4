/*
 * Resamples a texture pixel by pixel into a new one of the wanted size, and builds a sprite over a
 * rectangle of a texture for a renderer. The two helpers keep no state and throw
 * std::invalid_argument on an unusable size or a null texture before anything is created or
 * changed.
 */
#include "net/avatar/AvatarTextureUtils.h"

#include <stdexcept>

#include "platform/engine/render/SpriteRenderer.h"

using platform::engine::Texture2D;

platform::engine::Texture2DPtr AvatarTextureUtils::ScaleTexture(const Texture2D& source, float targetWidth,
                                                                float targetHeight) {
    // Truncation comes before the check, so a width of 0.9 becomes 0 and is refused.
    const int w = static_cast<int>(targetWidth);
    const int h = static_cast<int>(targetHeight);
    if (w <= 0 || h <= 0) throw std::invalid_argument("ScaleTexture: target size must be at least 1 pixel");
    auto result = std::make_shared<Texture2D>(w, h, source.format(), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            result->SetPixel(x, y, source.GetPixelBilinear(static_cast<float>(x) / w, static_cast<float>(y) / h));
        }
    }
    result->Apply();
    return result;
}

void AvatarTextureUtils::SetSpriteWithTexture(platform::engine::SpriteRenderer& spriteRenderer,
                                              platform::engine::Texture2DPtr texture,
                                              const platform::engine::Rect& rect,
                                              const platform::engine::Vector2& pivot) {
    if (!texture) throw std::invalid_argument("SetSpriteWithTexture: no texture");
    auto sprite = std::make_shared<platform::engine::Sprite>();
    sprite->name = texture->name();
    sprite->rect = rect;
    sprite->pivot = {rect.width * pivot.x, rect.height * pivot.y};  // the engine keeps it in pixels
    sprite->pixelsPerUnit = 100;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    if (w > 0 && h > 0) {
        const float left = rect.x / w, right = (rect.x + rect.width) / w;
        const float bottom = rect.y / h, top = (rect.y + rect.height) / h;
        // Corner order is top left, top right, bottom left, bottom right. A rect of 0, 0, 50, 50
        // on a 100 x 200 texture gives right = 0.5 and top = 0.25.
        sprite->uv = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    }
    sprite->texture = std::move(texture);
    spriteRenderer.sprite = std::move(sprite);
}
