/*
 * Passes pointer events through to one chosen object. Each handler asks TargetUnder whether the
 * target lies under the pointer and, if so, runs the target's handler of the same kind with the
 * same event data.
 */
#include "world/effects/EventPermeate.h"

#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/ExecuteEvents.h"
#include "platform/uikit/PointerEventData.h"

using platform::engine::SceneObject;
using platform::uikit::ExecuteEvents;
using platform::uikit::PointerEventData;

SceneObject* EventPermeate::TargetUnder(const PointerEventData& e) const {
    SceneObject* wanted = target.Get();
    auto* events = platform::uikit::EventSystem::current();
    if (!wanted || !events) return nullptr;
    std::vector<platform::uikit::RaycastResult> hits;
    events->RaycastAll(e, hits);
    // The whole hit list is searched, so the target is found even behind other elements. The hit
    // object must be the target itself; a hit on one of its children does not count.
    for (const auto& hit : hits)
        if (hit.gameObject.Get() == wanted) return wanted;
    return nullptr;
}

void EventPermeate::OnPointerDown(PointerEventData& e) {
    if (SceneObject* obj = TargetUnder(e))
        ExecuteEvents::Execute<platform::uikit::PointerDownHandler>(obj, [&](auto& h) { h.OnPointerDown(e); });
}

// The raycast is repeated for each event, so a press on the target that is released elsewhere
// passes on the down but not the up.
void EventPermeate::OnPointerUp(PointerEventData& e) {
    if (SceneObject* obj = TargetUnder(e))
        ExecuteEvents::Execute<platform::uikit::PointerUpHandler>(obj, [&](auto& h) { h.OnPointerUp(e); });
}

void EventPermeate::OnPointerClick(PointerEventData& e) {
    if (SceneObject* obj = TargetUnder(e))
        ExecuteEvents::Execute<platform::uikit::PointerClickHandler>(obj, [&](auto& h) { h.OnPointerClick(e); });
}
