/*
 * Finds the graphics of one canvas that lie under the pointer. Raycast sets up the ray and the
 * starting space, then Collect walks the tree depth first, handing each node's local-to-world
 * space and group state down to its children, while Walk carries the ray, the running depth and
 * the result list through the whole search. AlignedHit or MatrixHit turns the ray into a local
 * point, and the graphic's RaycastAt makes the final decision. Hits are appended in walk order and
 * left for the caller to sort.
 */
#include "platform/uikit/GraphicRaycaster.h"

#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasUpdater.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

namespace {
// How far before the canvas's z the ray starts when there is no camera. Graphics nearer than the
// canvas by less than this still lie ahead of the ray and pass the t > 0 test.
constexpr float kOverlayRayBack = 10000;

engine::Matrix4x4 LocalMatrix(const engine::Transform& t) {
    return glm::translate(engine::Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(engine::Matrix4x4(1.0f), t.localScale());
}

// For a unit quaternion, zero x, y and z leave w at 1 or -1, and both mean no rotation.
bool IsIdentity(const engine::Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

// Where the ray meets the z = 0 plane of an axis-aligned local space, in that space.
bool AlignedHit(const engine::Vector3& scale, const engine::Vector3& offset, const engine::Ray& ray,
                engine::Vector2& local) {
    // A ray parallel to the plane never meets it, and a zero scale would divide by zero below.
    if (std::abs(ray.direction.z) < 1e-12f || scale.x == 0 || scale.y == 0) return false;
    const float t = (offset.z - ray.origin.z) / ray.direction.z;
    // Written as a negation so that a NaN is refused along with planes behind the origin.
    if (!(t > 0)) return false;
    const engine::Vector3 p = ray.GetPoint(t);
    // Undoes offset and then scale: with offset 50 and scale 2, a world x of 90 becomes local 20.
    local = {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y};
    return true;
}

// The same for any local space.
bool MatrixHit(const engine::Matrix4x4& m, const engine::Ray& ray, engine::Vector2& local) {
    const engine::Matrix4x4 toLocal = glm::inverse(m);
    // The origin takes w = 1 so that translation applies; the direction takes w = 0 so that it
    // does not.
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
    // Without a camera, screen coordinates serve directly as world x and y, and the ray runs
    // straight along +z.
    walk.ray = cam ? cam->ScreenPointToRay({data.position.x, data.position.y, 0})
                   : engine::Ray({data.position.x, data.position.y, t.position().z - kOverlayRayBack}, {0, 0, 1});
    Space parent;
    if (t.parent()) {
        // The parent may be rotated, so the walk starts from its full matrix, and every node below
        // then uses matrices too. A canvas without a parent starts from the identity and can use
        // the cheaper scale and offset.
        parent.axisAligned = false;
        parent.matrix = t.parent()->localToWorldMatrix();
    }
    Collect(sceneObject(), parent, CanvasGroup::EffectOn(sceneObject()).blocksRaycasts, walk);
}

void GraphicRaycaster::Collect(engine::SceneObject* obj, const Space& parent, bool groupBlocks, Walk& walk) {
    // An inactive object ends its branch and uses up no depth numbers.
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
            // The root's canvas is the one being searched, and its group state already came in
            // from Raycast, so neither is applied again here.
            continue;
        } else if (auto* nested = dynamic_cast<Canvas*>(comp); nested && nested->enabled()) {
            return;  // a nested canvas is searched by its own raycaster
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->enabled()) {
            // A group that ignores its parents replaces the inherited state; otherwise both must
            // block. Under a parent with blocking off, a group with it on still gives false unless
            // ignoreParentGroups is set. groupBlocks is a by-value parameter, so the change
            // reaches this object and its children but not its siblings.
            groupBlocks = group->ignoreParentGroups ? group->blocksRaycasts : groupBlocks && group->blocksRaycasts;
        }
    }
    const engine::Transform& t = obj->transform();
    Space space;
    if (parent.axisAligned && IsIdentity(t.localRotation())) {
        // A parent with scale 2 and offset 100 and a child at 10 with scale 3 give scale 6 and
        // offset 120.
        space.scale = parent.scale * t.localScale();
        space.offset = parent.offset + parent.scale * t.localPosition();
    } else {
        space.axisAligned = false;
        const engine::Matrix4x4 parentMatrix = parent.axisAligned
                                                   ? glm::translate(engine::Matrix4x4(1.0f), parent.offset) *
                                                         glm::scale(engine::Matrix4x4(1.0f), parent.scale)
                                                   : parent.matrix;
        space.matrix = parentMatrix * LocalMatrix(t);
    }
    if (graphicCount > 0) {
        engine::Vector2 local;
        // Computed once, as the graphics of an object share its transform. When the group stops
        // raycasts, local is never set, so planeHit has to be tested before local is used.
        const bool planeHit = groupBlocks && (space.axisAligned ? AlignedHit(space.scale, space.offset, walk.ray, local)
                                                                : MatrixHit(space.matrix, walk.ray, local));
        for (size_t i = 0; i < graphicCount; ++i) {
            Graphic* g = graphics[i];
            // Numbered before the tests, so a graphic that is disabled or missed still takes a
            // depth and the order does not depend on where the pointer is.
            g->depth_ = walk.depth++;
            if (!planeHit || !g->enabled() || !g->raycastTarget() ||
                !g->RaycastAt(local, walk.data->position, walk.cam))
                continue;
            walk.results->push_back(
                RaycastResult{engine::Ref<engine::SceneObject>(obj), g, walk.order, g->depth_, walk.data->position});
        }
    }
    // Children come after their parent and later siblings after earlier ones, so they get greater
    // depths and sort in front.
    for (engine::Transform* child : t.children()) Collect(child->sceneObject(), space, groupBlocks, walk);
}

}  // namespace platform::uikit
