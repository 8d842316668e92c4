/*
 * Turns the pointer state of each frame into press, hover, drag, click and release events, and
 * tracks the selected object. Update feeds ProcessPointer, which chooses between Press, Move and
 * Release. Those three share pointer_: Press fills in the press and drag targets, Move updates
 * position and drag state, and Release sends the closing events and clears the targets. pressed_
 * gates Move and Release, so neither runs without a Press before it. RaycastAll finds what lies
 * under a point, and ExecuteEvents delivers the calls to the handlers.
 */
#include "platform/uikit/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/uikit/CanvasUpdater.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/ExecuteEvents.h"
#include "platform/uikit/GraphicRaycaster.h"

namespace platform::uikit {

EventSystem* EventSystem::current() {
    // Without a running engine the answer is null, so callers have to check it.
    if (!engine::Engine::HasCurrent()) return nullptr;
    return CanvasUpdater::Instance().currentEventSystem();
}

void EventSystem::OnEnable() { CanvasUpdater::Instance().RegisterEventSystem(this); }

void EventSystem::OnDisable() {
    // A press in progress is dropped: no click or drag end arrives after input was switched off.
    pressed_ = false;
    // The reset also forgets the hovered object, so no exit event is sent for it; the next hit
    // counts as entered from nothing.
    pointer_ = PointerEventData{};
}

void EventSystem::SetSelectedGameObject(engine::SceneObject* obj) {
    // Selecting the object that is already selected sends no second OnSelect.
    if (selected_.Get() == obj) return;
    // Stored before the event goes out, so an OnSelect handler that asks for the current selection
    // sees the new one. A null obj clears the selection and reaches no handler, because Execute
    // ignores a null target.
    selected_ = obj;
    BaseEventData data;
    ExecuteEvents::Execute<SelectHandler>(obj, [&data](SelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::SendUpdateSelected() {
    engine::SceneObject* obj = selected_.Get();
    if (!obj) return;
    BaseEventData data;
    ExecuteEvents::Execute<UpdateSelectedHandler>(obj, [&data](UpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
}

namespace {
// An object counts as its own ancestor here, and a null "of" gives false.
bool IsSelfOrAncestor(const engine::SceneObject* candidate, const engine::SceneObject* of) {
    for (const engine::Transform* t = of ? &of->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject() == candidate) return true;
    return false;
}
}  // namespace

void EventSystem::UpdateHover(engine::SceneObject* newEnter) {
    engine::SceneObject* old = pointer_.pointerEnter.Get();
    if (old == newEnter) return;
    engine::SceneObject* common = nullptr;
    // Climbs from the new hit to the first object that is also the old hit or above it. With A/B/C
    // as the old hit and A/B/D as the new one, B is common: C gets the exit, D the enter, and A
    // and B hear nothing. If either hit is null, common stays null and the other list runs up to
    // the root.
    for (engine::Transform* t = newEnter ? &newEnter->transform() : nullptr; t && old; t = t->parent())
        if (IsSelfOrAncestor(t->sceneObject(), old)) {
            common = t->sceneObject();
            break;
        }
    // Collected first: a handler may change the hierarchy while we walk it.
    std::vector<engine::Ref<engine::SceneObject>> exits, enters;
    for (engine::Transform* t = old ? &old->transform() : nullptr; t && t->sceneObject() != common; t = t->parent())
        exits.emplace_back(t->sceneObject());
    for (engine::Transform* t = newEnter ? &newEnter->transform() : nullptr; t && t->sceneObject() != common;
         t = t->parent())
        enters.emplace_back(t->sceneObject());
    // Updated before the handlers run, so exit and enter handlers both see the new object in
    // pointerEnter.
    pointer_.pointerEnter = newEnter;
    for (auto& obj : exits)
        ExecuteEvents::Execute<PointerExitHandler>(obj.Get(),
                                                   [this](PointerExitHandler& h) { h.OnPointerExit(pointer_); });
    for (auto& obj : enters)
        ExecuteEvents::Execute<PointerEnterHandler>(obj.Get(),
                                                    [this](PointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void EventSystem::OnDestroy() {}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    struct Ranked {
        RaycastResult hit;
        size_t raycaster;
    };
    std::vector<Ranked> ranked;
    std::vector<RaycastResult> scratch;
    const auto raycasters = CanvasUpdater::Instance().raycasters();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        scratch.clear();
        raycasters[i]->Raycast(data, scratch);
        for (auto& h : scratch) ranked.push_back({std::move(h), i});
    }
    // Higher sorting order comes first, then the raycaster later in the list, then the greater
    // depth. Depth is compared last because each raycaster counts its own from 0, so it only has
    // meaning between hits of the same one. A hit with order 1 and depth 0 thus beats one with
    // order 0 and depth 7.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.raycaster != b.raycaster) return a.raycaster > b.raycaster;
        return a.hit.depth > b.hit.depth;
    });
    results.reserve(ranked.size());
    for (auto& r : ranked) results.push_back(std::move(r.hit));
}

bool EventSystem::IsPointerOverGameObject() const {
    // Casts afresh at the current mouse position and leaves pointer_ alone, so the answer does not
    // depend on a press being in progress.
    PointerEventData probe;
    probe.position = engine::Engine::Current().input().mousePosition;
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

void EventSystem::Update() {
    const auto& input = engine::Engine::Current().input();
    // Runs before the pointer is processed, so the selected object still gets this frame's update
    // when a press in the same frame clears the selection.
    SendUpdateSelected();
    ProcessPointer(input.mousePosition, input.mouseDownThisFrame, input.mouseUpThisFrame, input.mouseHeld);
}

void EventSystem::ProcessPointer(engine::Vector2 position, bool pressedThisFrame, bool releasedThisFrame, bool held) {
    if (pressedThisFrame) Press(position);
    else if (pressed_) Move(position);
    // A press and release reported in one frame run Press and then Release, so a quick tap can
    // still click. A pointer that is no longer held is released even without the release flag,
    // except in the frame of the press itself.
    if (releasedThisFrame && pressed_) Release();
    else if (pressed_ && !held && !pressedThisFrame) Release();
}

void EventSystem::Press(engine::Vector2 position) {
    // The hovered object survives the reset; otherwise UpdateHover could not send it an exit when
    // a new press lands elsewhere.
    const engine::Ref<engine::SceneObject> entered = pointer_.pointerEnter;
    pointer_ = PointerEventData{};
    pointer_.pointerEnter = entered;
    pointer_.pointerId = -1;
    pointer_.position = position;
    pointer_.pressPosition = position;
    std::vector<RaycastResult> hits;
    RaycastAll(pointer_, hits);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // Keeps the hit of the press, while pointerCurrentRaycast is replaced as the pointer moves.
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    pressed_ = true;
    engine::SceneObject* hit = pointer_.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(hit);
    hit = pointer_.pointerCurrentRaycast.gameObject.Get();  // an enter handler may have destroyed it
    // The selection survives when the nearest select handler at or above the hit is the selected
    // object, as with a press on a label inside a selected field. A press on nothing clears it.
    // This comes before OnPointerDown so that a down handler can make a new selection that lasts.
    if (selected_ && ExecuteEvents::GetEventHandler<SelectHandler>(hit) != selected_.Get()) selected_ = nullptr;
    if (!hit) return;
    engine::SceneObject* press = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        hit, [this](PointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // With no down handler in the hierarchy, the nearest click handler becomes the press target,
    // so an object that only handles clicks can still be clicked.
    if (!press) press = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    pointer_.pointerPress = press;
    pointer_.eligibleForClick = true;
    // The drag target is fixed at the press and found by DragHandler alone; begin and end events
    // go to this same object, even after the pointer has left it.
    pointer_.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(hit);
}

void EventSystem::Move(engine::Vector2 position) {
    // Needs the previous position, so it must come before the assignment below.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    // A pointer that stays still keeps its last hit and hover, which saves a raycast.
    if (pointer_.delta != engine::Vector2(0)) {
        std::vector<RaycastResult> hits;
        RaycastAll(pointer_, hits);
        pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        UpdateHover(pointer_.pointerCurrentRaycast.gameObject.Get());
    }
    engine::SceneObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    // Distance is measured from the press position, not from the last frame, so slow movement adds
    // up. With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly
    // 10 away and starts the drag. OnBeginDrag still sees dragging as false.
    if (!pointer_.dragging &&
        glm::length(position - pointer_.pressPosition) >= static_cast<float>(pixelDragThreshold)) {
        ExecuteEvents::Execute<BeginDragHandler>(drag, [this](BeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        pointer_.dragging = true;
        // When another object takes over the drag, such as a list around a pressed button, the
        // pressed object gets its up event now and loses the click. If the press target is the
        // drag target itself, the click stays possible.
        if (pointer_.pointerPress.Get() != drag) {
            ExecuteEvents::Execute<PointerUpHandler>(pointer_.pointerPress.Get(),
                                                     [this](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            pointer_.pointerPress = nullptr;
        }
    }
    // The target is checked again because OnBeginDrag may have destroyed it. The frame that begins
    // a drag also sends the first OnDrag if the pointer moved.
    if (pointer_.dragging && pointer_.delta != engine::Vector2(0) && pointer_.pointerDrag)
        ExecuteEvents::Execute<DragHandler>(pointer_.pointerDrag.Get(), [this](DragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release() {
    pressed_ = false;
    std::vector<RaycastResult> hits;
    RaycastAll(pointer_, hits);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    engine::SceneObject* press = pointer_.pointerPress.Get();
    // The up event goes to the press target wherever the pointer is now.
    ExecuteEvents::Execute<PointerUpHandler>(press, [this](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
    engine::SceneObject* clickTarget =
        ExecuteEvents::GetEventHandler<PointerClickHandler>(pointer_.pointerCurrentRaycast.gameObject.Get());
    // A click needs the nearest click handler under the release point to be the press target
    // itself. Pressing one button and releasing over another clicks neither.
    if (press && press == clickTarget && pointer_.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(press,
                                                    [this](PointerClickHandler& h) { h.OnPointerClick(pointer_); });
    if (pointer_.dragging && pointer_.pointerDrag)
        ExecuteEvents::Execute<EndDragHandler>(pointer_.pointerDrag.Get(),
                                               [this](EndDragHandler& h) { h.OnEndDrag(pointer_); });
    // Cleared only after the up, click and end drag handlers, which can therefore still read the
    // drag state and both targets from pointer_.
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    // A lifted finger is over nothing.
    UpdateHover(nullptr);
}

}  // namespace platform::uikit
