/*
 * Walks an object along a path of map locations, one frame step at a time, and draws the remaining
 * route as a line when it runs. Init must supply tile sizes and speeds before SetPath, which
 * converts the locations and starts the walk. OnFrame then moves, turns and counts waypoints until
 * the path is used up, calls the end callback and clears up through BreakRun. The line may arrive
 * later than the walk starts, so showLine and alive_ decide whether it is still wanted.
 */
#include "world/units/CityMapFarmer.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "assets/AssetManager.h"
#include "assets/patch/PatchManager.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/Location.h"

namespace Game {

using platform::engine::LineRenderer;
using platform::engine::SceneObject;
using platform::engine::Vector3;

void CityMapFarmer::Awake() {
    CSEventManager::AddListener(CSEventType::Update, Delegate<>::Bind(this, &CityMapFarmer::OnFrame));
}

void CityMapFarmer::OnDestroy() {
    *alive_ = false;
    // Must match the binding made in Awake, or the event manager would keep calling a destroyed
    // walker.
    CSEventManager::RemoveListener(CSEventType::Update, Delegate<>::Bind(this, &CityMapFarmer::OnFrame));
    DestroyLine();
}

void CityMapFarmer::Init(float _tileWidth, float _tileHeight, float _walkSpeed, float _runSpeed) {
    tileWidth = _tileWidth;
    tileHeight = _tileHeight;
    walkSpeed = _walkSpeed;
    runSpeed = _runSpeed;
}

void CityMapFarmer::SetPath(const std::vector<const Location*>& locations, EndCallback endCallback, bool isRun) {
    // Built aside, so an empty location throws before the current walk is touched.
    std::vector<Vector2> points;
    points.reserve(locations.size());
    for (const Location* l : locations) {
        if (!l) throw std::invalid_argument("CityMapFarmer: path holds an empty location");
        // Half a tile per unit, with y pointing down: tiles of 2 by 1 put location (3, 4) at (3,
        // -2).
        points.push_back({l->x() * tileWidth * 0.5f, l->y() * tileHeight * -0.5f});
    }
    path = std::move(points);
    moveSpeedTemp = isRun ? runSpeed : walkSpeed;
    if (isRun) {
        // A line left from a run that neither ended nor was broken off makes way for the new one.
        DestroyLine();
        ShowLine();
    }
    pathEndCallback = std::move(endCallback);
    // Marks a new walk, which lets OnFrame notice that an end callback has started one.
    ++walkCount_;
    // Point 0 is the start, so the first target is point 1; an empty or one-point path ends on the
    // next frame.
    pathIndex = 1;
    prevPathIndex = 0;
    canMove = true;
}

void CityMapFarmer::ShowLine() {
    auto& cache = KDV::Asset::AssetManager::Prefab();
    if (KDV::Asset::PatchManager::Instance().IsPatchAlready(KDV::Asset::AssetType::Prefab)) {
        SceneObject* lineObject = cache.GetInstanceSync(kLineTemplate);
        if (!lineObject) {
            // The path has already been replaced, so an earlier walk must not carry on along it.
            canMove = false;
            throw std::runtime_error(std::string("CityMapFarmer: route line template missing: ") + kLineTemplate);
        }
        showLine = true;
        AttachLine(lineObject);
        return;
    }
    showLine = true;
    std::weak_ptr<bool> alive = alive_;
    cache.GetInstance(kLineTemplate, [this, alive](SceneObject* lineObject) {
        auto walker = alive.lock();
        // The instance may arrive after the walker was destroyed, the run was broken off or
        // another request supplied the line; it is then destroyed, as nothing else would own it.
        if (!walker || !*walker || !showLine || line.Get()) {
            SceneObject::Destroy(lineObject);
            return;
        }
        AttachLine(lineObject);
    });
}

void CityMapFarmer::AttachLine(SceneObject* lineObject) {
    lineObject->transform().SetParent(transform().parent(), false);
    LineRenderer* renderer = lineObject->GetComponent<LineRenderer>();
    if (!renderer) renderer = lineObject->AddComponent<LineRenderer>();
    const int count = static_cast<int>(path.size());
    renderer->SetPositionCount(count);
    for (int k = 0; k < count; ++k) {
        // Stored back to front, because shortening a line drops its last point. Path A, B, C is
        // drawn C, B, A, and reaching B leaves C, B.
        const Vector2& p = path[static_cast<size_t>(count - 1 - k)];
        renderer->SetPosition(k, {p.x, p.y, 0});
    }
    line = renderer;
}

void CityMapFarmer::DestroyLine() {
    if (LineRenderer* renderer = line.Get()) SceneObject::Destroy(renderer->sceneObject());
    line = nullptr;
}

void CityMapFarmer::BreakRun() {
    DestroyLine();
    showLine = false;
    canMove = false;
}

void CityMapFarmer::OnFrame() {
    if (!canMove) return;
    if (pathIndex < 0 || pathIndex >= static_cast<int>(path.size())) {
        // Copied because the callback may call SetPath, which replaces pathEndCallback while it is
        // running.
        EndCallback callback = pathEndCallback;
        const unsigned walk = walkCount_;
        if (callback) callback();
        // A walk the callback began is not this one's to break off.
        if (walkCount_ == walk) BreakRun();
        return;
    }
    const Vector2 target = path[static_cast<size_t>(pathIndex)];
    platform::engine::Transform& t = transform();
    const Vector3 here = t.localPosition();
    // The step is capped at the target, so a long frame cannot overshoot; it also stops there
    // instead of spending the rest on the next leg.
    const Vector3 next = platform::engine::math::MoveTowards(Vector3{here.x, here.y, 0}, Vector3{target.x, target.y, 0},
                                                             platform::engine::Time::deltaTime() * moveSpeedTemp);
    t.SetLocalPosition(next);
    // Turns once per leg; prevPathIndex starts at 0 and pathIndex at 1, so the first frame turns
    // too.
    if (pathIndex != prevPathIndex) {
        const Vector3 world = t.position();
        t.SetRotation(LookRotation(Vector3{target.x, target.y, world.z} - world, {0, 0, -1}));
        prevPathIndex = pathIndex;
    }
    if (glm::length(Vector2{next.x, next.y} - target) < kArriveDistance) {
        ++pathIndex;
        if (LineRenderer* renderer = line.Get()) renderer->SetPositionCount(renderer->positionCount() - 1);
    }
}

}  // namespace Game
