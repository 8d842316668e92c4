/*
 * Slides four border markers along with the map camera and switches off those beyond a threshold.
 * Two triggers lead to UpdateBorders: the camera-moved event, and each frame in which the camera
 * does not report IsStabled. Both do nothing while no camera is held.
 */
#include "world/units/WorldMapBounder.h"

#include <cmath>

#include "core/events/CSEventManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/MapCamera.h"

using platform::engine::Vector3;

// The listener is added before Start has looked up the camera, which is why OnMapCameraMoved tests
// for it.
void WorldMapBounder::Awake() {
    CSEventManager::AddListener(CSEventType::OnMapCameraMoved,
                                Delegate<>::Bind(this, &WorldMapBounder::OnMapCameraMoved));
}

void WorldMapBounder::OnDestroy() {
    CSEventManager::RemoveListener(CSEventType::OnMapCameraMoved,
                                   Delegate<>::Bind(this, &WorldMapBounder::OnMapCameraMoved));
}

void WorldMapBounder::Start() {
    worldMapCamera = Game::MapCamera::Instance();
    if (!worldMapCamera.Get()) platform::engine::EngineLog::Error(kNoCameraError);
}

void WorldMapBounder::Update() {
    const Game::MapCamera* rig = worldMapCamera.Get();
    if (rig && !rig->IsStabled()) UpdateBorders();
}

void WorldMapBounder::OnMapCameraMoved() {
    if (worldMapCamera.Get()) UpdateBorders();
}

// Top and bottom markers: hidden when more than thresholdY away, else slid to the camera's x.
void WorldMapBounder::SlideHorizontalBorder(SceneObject* marker, float cx, float cy) const {
    if (!marker) return;
    const Vector3 p = marker->transform().position();
    // Only the distance along y counts. With a threshold of 40 and a marker at y 100, a camera at
    // y 60 still shows it and one at y 59 hides it.
    const bool far = std::fabs(p.y - cy) > thresholdY;
    marker->SetActive(!far);
    if (!far) marker->transform().SetPosition({cx, p.y, 0});
}

// Left and right markers: hidden when more than thresholdX away, else slid to the camera's y.
void WorldMapBounder::SlideVerticalBorder(SceneObject* marker, float cx, float cy) const {
    if (!marker) return;
    const Vector3 p = marker->transform().position();
    const bool far = std::fabs(p.x - cx) > thresholdX;
    marker->SetActive(!far);
    // A hidden marker keeps its old place and is moved again once the camera is back in range.
    if (!far) marker->transform().SetPosition({p.x, cy, 0});
}

void WorldMapBounder::UpdateBorders() {
    const Game::MapCamera* rig = worldMapCamera.Get();
    if (!rig) return;
    const Vector3 c = rig->transform().position();
    SlideHorizontalBorder(topBorderGameObject.Get(), c.x, c.y);
    SlideVerticalBorder(leftBorderGameObject.Get(), c.x, c.y);
    SlideHorizontalBorder(bottomBorderGameObject.Get(), c.x, c.y);
    SlideVerticalBorder(rightBorderGameObject.Get(), c.x, c.y);
}
