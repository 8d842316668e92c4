/*
 * Copies the world rectangle of a UI object into the materials of the renderers below it. While
 * enabled, the component is registered as a clipper; PerformClipping compares the rectangle with
 * the last one and writes only on a change. Renderers added under a mask that stays still
 * therefore need RefreshMaterialRect, which skips the comparison.
 */
#include "ui/effects/RendererRectMask2D.h"

#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/ClipperRegistry.h"
#include "platform/uikit/RectTransform.h"

using platform::engine::Rect;

namespace {
// The material a renderer draws with (its own instance), or nullptr for one without.
platform::engine::Material* DrawnMaterial(platform::engine::Renderer* renderer) {
    using namespace platform::engine;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) return &mesh->material();
    if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(renderer)) return &particles->material();
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) return &sprite->material();
    // Unlike the three kinds above, this one yields a pointer, which is passed on as it is;
    // WriteRect tests for null.
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) return skinned->material();
    return nullptr;
}
}  // namespace

platform::uikit::RectTransform* RendererRectMask2D::rectTransform() {
    // The cast gives null on an object with a plain transform, and worldRect then returns an empty
    // rectangle.
    if (!m_RectTransform) m_RectTransform = dynamic_cast<platform::uikit::RectTransform*>(&transform());
    return m_RectTransform.Get();
}

Rect RendererRectMask2D::worldRect() {
    auto* rt = rectTransform();
    if (!rt) return {};
    m_worldCorners = rt->GetWorldCorners();
    const auto& c0 = m_worldCorners[0];
    const auto& c2 = m_worldCorners[2];
    // Two opposite corners are enough while the rectangle is not rotated in the world.
    return Rect{c0.x, c0.y, c2.x - c0.x, c2.y - c0.y};
}

void RendererRectMask2D::OnEnable() {
    platform::uikit::ClipperRegistry::Register(this);
    m_LastRect = worldRect();
}

void RendererRectMask2D::OnDisable() {
    platform::uikit::ClipperRegistry::Unregister(this);
    // Forgets the rectangle and writes zeros over the old one, so the materials do not keep a
    // stale clip.
    m_LastRect = Rect{};
    WriteRect(m_LastRect);
}

// Covers destruction without a preceding OnDisable, which would leave the registry with a dangling
// pointer.
RendererRectMask2D::~RendererRectMask2D() { platform::uikit::ClipperRegistry::Unregister(this); }

void RendererRectMask2D::RefreshMaterialRect() { WriteRect(m_LastRect); }

void RendererRectMask2D::PerformClipping() {
    const Rect current = worldRect();
    if (current == m_LastRect) return;
    m_LastRect = current;
    WriteRect(m_LastRect);
}

void RendererRectMask2D::WriteRect(const Rect& r) {
    // The vector carries two corners, not a corner and a size: x 10, y 20, width 100 and height 50
    // become 10, 20, 110, 70.
    const platform::engine::Vector4 clip{r.xMin(), r.yMin(), r.xMax(), r.yMax()};
    for (auto* renderer : sceneObject()->GetComponentsInChildren<platform::engine::Renderer>())
        if (platform::engine::Material* m = DrawnMaterial(renderer)) m->SetVector(CLIP_RECT, clip);
}
