#include "platform/uikit/GraphicRaycaster.h"

#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasUpdater.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

namespace {
constexpr float kOverlayRayBack = 10000;

engine::Matrix4x4 LocalMatrix(const engine::Transform& t) {
    return glm::translate(engine::Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(engine::Matrix4x4(1.0f), t.localScale());
}

// Where the ray meets the z = 0 plane of a local space, in that space.
bool LocalHit(const engine::Matrix4x4& m, const engine::Ray& ray, engine::Vector2& local) {
    // Unrotated spaces (the usual interface tree) need no matrix inverse.
    if (m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0 && m[0][0] != 0 &&
        m[1][1] != 0 && std::abs(ray.direction.z) > 1e-12f) {
        const float t = (m[3][2] - ray.origin.z) / ray.direction.z;
        if (!(t > 0)) return false;
        const engine::Vector3 p = ray.GetPoint(t);
        local = {(p.x - m[3][0]) / m[0][0], (p.y - m[3][1]) / m[1][1]};
        return true;
    }
    const engine::Matrix4x4 toLocal = glm::inverse(m);
    const engine::Vector3 o = engine::Vector3(toLocal * engine::Vector4(ray.origin, 1));
    const engine::Vector3 d = engine::Vector3(toLocal * engine::Vector4(ray.direction, 0));
    if (std::abs(d.z) < 1e-12f) return false;
    const float t = -o.z / d.z;
    if (!(t > 0)) return false;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const { return sceneObject()->GetComponent<Canvas>(); }

void GraphicRaycaster::OnEnable() { CanvasUpdater::Instance().RegisterRaycaster(this); }

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    engine::Camera* cam = own->eventCamera();
    const engine::Transform& t = transform();
    Walk walk{&data, cam, engine::Ray{}, own->renderOrder(), 0, &results};
    walk.ray = cam ? cam->ScreenPointToRay({data.position.x, data.position.y, 0})
                   : engine::Ray({data.position.x, data.position.y, t.position().z - kOverlayRayBack}, {0, 0, 1});
    const engine::Matrix4x4 parentToWorld = t.parent() ? t.parent()->localToWorldMatrix() : engine::Matrix4x4(1.0f);
    Collect(sceneObject(), parentToWorld, CanvasGroup::EffectOn(sceneObject()).blocksRaycasts, walk);
}

void GraphicRaycaster::Collect(engine::SceneObject* obj, const engine::Matrix4x4& parentToWorld, bool groupBlocks, Walk& walk) {
    if (!obj->activeInHierarchy()) return;
    const bool isRoot = obj == sceneObject();
    Graphic* graphics[4];
    size_t graphicCount = 0;
    const auto& comps = obj->components();
    // The first component is the transform, never a graphic, group or canvas.
    for (size_t i = 1; i < comps.size(); ++i) {
        engine::Component* comp = comps[i].get();
        if (comp->IsDestroying()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            if (graphicCount < std::size(graphics)) graphics[graphicCount++] = g;
        } else if (isRoot) {
            continue;
        } else if (auto* nested = dynamic_cast<Canvas*>(comp); nested && nested->enabled()) {
            return;  // a nested canvas is searched by its own raycaster
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->enabled()) {
            groupBlocks = group->ignoreParentGroups ? group->blocksRaycasts : groupBlocks && group->blocksRaycasts;
        }
    }
    const engine::Matrix4x4 toWorld = parentToWorld * LocalMatrix(obj->transform());
    if (graphicCount > 0) {
        engine::Vector2 local;
        const bool planeHit = groupBlocks && LocalHit(toWorld, walk.ray, local);
        for (size_t i = 0; i < graphicCount; ++i) {
            Graphic* g = graphics[i];
            g->depth_ = walk.depth++;
            if (!planeHit || !g->enabled() || !g->raycastTarget() || !g->RaycastAt(local, walk.data->position, walk.cam)) continue;
            walk.results->push_back(RaycastResult{engine::Ref<engine::SceneObject>(obj), g, walk.order, g->depth_, walk.data->position});
        }
    }
    for (engine::Transform* child : obj->transform().children()) Collect(child->sceneObject(), toWorld, groupBlocks, walk);
}

}  // namespace platform::uikit
