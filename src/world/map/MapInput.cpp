/*
 * Recognises taps on the map by comparing a press with its release. Update stores the time and
 * place of the press, and OnPointerUp runs the release through a series of tests before it reports
 * the tile under the pointer to onClickTile.
 */
#include "world/map/MapInput.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "ui/tools/UITools.h"
#include "world/map/MapHelper.h"

namespace Game {

using platform::engine::Engine;
using platform::engine::Time;
using platform::engine::Vector2;

void MapInput::SetTileSize(float width, float height) {
    tileWidth = width;
    tileHeight = height;
}

void MapInput::SetInputEnable(bool enable) {
    inputEnable = enable;
    if (auto* r = raycaster.Get()) r->SetEnabled(enable);
    if (auto* r = raycaster2D.Get()) r->SetEnabled(enable);
}

void MapInput::Update() {
    if (!camera || !inputEnable) return;
    const auto& input = Engine::Current().input();
    // The primary pointer: the first touch on a phone.
    const Vector2 pointer = input.mousePosition;
    if (input.GetMouseButtonDown(0)) {
        mouseDownPosition = {pointer.x, pointer.y, 0};
        if (KDV::UI::UITools::IsPointerOverUIObject(true)) {
            // A time of 0 makes the later release look like an overlong press, so it is rejected
            // once the clock has passed clickMaxTime.
            mouseDownTime = 0;
            return;
        }
        mouseDownTime = Time::time();
    }
    if (input.GetMouseButtonUp(0)) OnPointerUp(pointer);
}

void MapInput::OnPointerUp(Vector2 pointer) {
    if (KDV::UI::UITools::IsPointerOverUIObject(true)) {
        lastClickTime = 0;
        return;
    }
    if (Time::realtimeSinceStartup() - lastClickTime < clickIntervalTime) return;
    const float now = Time::time();
    // Equal times mean press and release fell in the same frame, which does not count as a tap.
    // This uses game time, while the interval test above uses real time.
    if (now - mouseDownTime > clickMaxTime || now == mouseDownTime) return;
    if (glm::distance(Vector2(mouseDownPosition.x, mouseDownPosition.y), pointer) > clickMaxDistance) return;
    const Vector2 location = MapHelper::InputRaycastLocation(pointer, tileWidth, tileHeight);
    lastClickTime = Time::realtimeSinceStartup();
    if (onClickTile) onClickTile(location.x, location.y);
}

}  // namespace Game
