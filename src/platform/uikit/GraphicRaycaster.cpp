#include "platform/uikit/GraphicRaycaster.h"

#include "platform/engine/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasUpdater.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

Canvas* GraphicRaycaster::canvas() const { return sceneObject()->GetComponent<Canvas>(); }

void GraphicRaycaster::OnEnable() { CanvasUpdater::Instance().RegisterRaycaster(this); }

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    int depth = 0;
    Collect(sceneObject(), CanvasGroup::EffectOn(sceneObject()).blocksRaycasts, own->renderOrder(), data,
            own->eventCamera(), depth, results);
}

void GraphicRaycaster::Collect(engine::SceneObject* obj, bool groupBlocks, int order, const PointerEventData& data,
                               engine::Camera* cam, int& depth, std::vector<RaycastResult>& results) {
    if (!obj->activeInHierarchy()) return;
    if (obj != sceneObject()) {
        // A nested canvas is searched by its own raycaster.
        if (auto* nested = obj->GetComponent<Canvas>(); nested && nested->enabled()) return;
        for (auto* group : obj->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            groupBlocks = group->ignoreParentGroups ? group->blocksRaycasts : groupBlocks && group->blocksRaycasts;
        }
    }
    for (const auto& c : obj->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || g->IsDestroying()) continue;
        g->depth_ = depth++;
        if (!groupBlocks || !g->enabled() || !g->raycastTarget() || !g->Raycast(data.position, cam)) continue;
        results.push_back(RaycastResult{engine::Ref<engine::SceneObject>(obj), g, order, g->depth_, data.position});
    }
    for (engine::Transform* child : obj->transform().children())
        Collect(child->sceneObject(), groupBlocks, order, data, cam, depth, results);
}

}  // namespace platform::uikit
