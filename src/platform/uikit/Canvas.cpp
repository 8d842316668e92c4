/*
 * Places root canvases and runs the layouts beneath them. UpdateCanvas first fits a screen-space
 * root to the screen or to its camera's view, then walks the object tree, so layouts start from
 * the new root size. The root, the sort order and the event camera are worked out by climbing the
 * parents at each call, so moving a canvas in the hierarchy needs no bookkeeping here.
 */
#include "platform/uikit/Canvas.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/CanvasUpdater.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/LayoutGroup.h"
#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

namespace {
// The nearest enabled canvas strictly above this one. A disabled canvas is passed over, so one
// beneath it can count as a root.
Canvas* ParentCanvas(const Canvas& c) {
    for (engine::Transform* t = c.transform().parent(); t; t = t->parent())
        if (auto* pc = t->sceneObject()->GetComponent<Canvas>(); pc && pc->enabled()) return pc;
    return nullptr;
}

// Layouts deepest first, so a group sees the sizes its children were given.
void RunLayouts(engine::Transform& t) {
    if (!t.sceneObject()->activeInHierarchy()) return;
    for (engine::Transform* child : t.children()) RunLayouts(*child);
    // Fitters go first, so a group on the same object runs with the rect already resized.
    for (auto* fitter : t.sceneObject()->GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->SetLayout();
    for (auto* group : t.sceneObject()->GetComponents<LayoutGroup>())
        if (group->enabled()) group->SetLayout();
}
}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::renderOrder() const {
    if (overrideSorting_) return sortingOrder_;
    if (Canvas* p = ParentCanvas(*this)) return p->renderOrder();
    return sortingOrder_;
}

engine::Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera_.Get();
        // Only world space falls back to the main camera; a ScreenSpaceCamera root with no camera
        // gives nullptr, just as an overlay does.
        case RenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.Get() : engine::Camera::main();
    }
    return nullptr;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

void Canvas::Awake() { EnsureRectTransform(sceneObject()); }

void Canvas::OnEnable() {
    CanvasUpdater::Instance().Register(this);
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::OnDestroy() {}

void Canvas::PlaceRoot() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The scaler writes scaleFactor_, so it has to run before the factor is read below.
    if (auto* scaler = sceneObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Handle();
    const auto& screen = engine::Engine::Current().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float sf = scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Rect size times scale gives back the screen: 1920x1080 at factor 2 makes a 960x540 rect
    // scaled by 2.
    const engine::Vector2 size{w / sf, h / sf};
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    engine::Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    // With no camera, one world unit is one pixel and the centre pivot sits at half the screen
    // size.
    if (!cam) {
        rt->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        rt->SetLocalScale({sf, sf, sf});
        rt->SetLocalPosition({w * 0.5f, h * 0.5f, 0});
        return;
    }
    const float d = planeDistance_;
    // The height the camera sees at distance d. With a 60 degree view and d = 100 that is 2 * 100
    // * tan(30 degrees), about 115.5, so a rect 1080 high is scaled by about 0.107 to fill it.
    const float worldHeight =
        cam->orthographic() ? 2 * cam->orthographicSize() : 2 * d * std::tan(glm::radians(cam->fieldOfView()) * 0.5f);
    const float scale = size.y > 0 ? worldHeight / size.y : 1.0f;
    const engine::Transform& ct = cam->transform();
    rt->SetLocalRotation(ct.rotation());
    rt->SetLocalScale({scale, scale, scale});
    rt->SetLocalPosition(ct.position() + ct.forward() * d);
}

void Canvas::UpdateCanvas() {
    if (isRootCanvas()) PlaceRoot();
    RunLayouts(transform());
}

void Canvas::ForceUpdateCanvases() { CanvasUpdater::Instance().Tick(); }

}  // namespace platform::uikit
