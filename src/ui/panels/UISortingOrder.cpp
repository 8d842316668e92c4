/*
 * Gives a part of a panel a sorting order relative to the nearest canvas above it. Start finds
 * that canvas, prepares the object's own canvas and renderers as the flags ask, and applies the
 * order; RefreshRender repeats the last step after the panel's order or contents change.
 */
#include "ui/panels/UISortingOrder.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/GraphicRaycaster.h"

namespace KDV::UI {

using platform::uikit::Canvas;

namespace {
constexpr int kUv0NormalTangent = 25;

// The nearest canvas above the object. The object's own canvas is the one being sorted, so
// it is not its own reference (that would add the step again at every refresh).
Canvas* FindParentCanvas(platform::engine::SceneObject& obj) {
    for (auto* t = obj.transform().parent(); t; t = t->parent())
        if (auto* c = t->sceneObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}
}  // namespace

// Looks the parent up once and keeps it, searching again only if the reference is empty. With no
// canvas above, the base order is 0.
int UISortingOrder::GetParentCanvasOrder() {
    if (!parentCanvas) parentCanvas = FindParentCanvas(*sceneObject());
    Canvas* parent = parentCanvas.Get();
    return parent ? parent->sortingOrder() : 0;
}

void UISortingOrder::Start() {
    GetParentCanvasOrder();
    if (haveUI) {
        canvas = sceneObject()->GetComponent<Canvas>();
        if (!canvas) {
            Canvas* added = sceneObject()->AddComponent<Canvas>();
            added->SetAdditionalShaderChannels(kUv0NormalTangent);
            sceneObject()->AddComponent<platform::uikit::GraphicRaycaster>();
            canvas = added;
        }
        // Without the override this canvas would not use an order of its own.
        canvas->SetOverrideSorting(true);
    }
    if (haveRenderer) CollectRenderers();
    SetOrder();
}

void UISortingOrder::CollectRenderers() {
    renderers.clear();
    for (auto* renderer : sceneObject()->GetComponentsInChildren<platform::engine::Renderer>(true))
        renderers.emplace_back(renderer);
}

// A parent at 10 with addOrderNum 1 puts the canvas and all collected renderers at 11.
void UISortingOrder::SetOrder() {
    const int order = GetParentCanvasOrder() + addOrderNum;
    if (Canvas* own = canvas.Get()) own->SetSortingOrder(order);
    for (const auto& renderer : renderers)
        if (auto* r = renderer.Get()) r->sortingOrder = order;
}

// Does nothing until a parent canvas is known. An inactive object has its renderers collected
// again but gets no new order.
void UISortingOrder::RefreshRender() {
    if (!parentCanvas) return;
    if (haveRenderer) CollectRenderers();
    if (sceneObject()->activeInHierarchy()) SetOrder();
}

}  // namespace KDV::UI
