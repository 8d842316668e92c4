/*
 * Runs lists of handlers in response to signals. PauseTimeLine looks for the director on the
 * parent object and fires pauseEvent only after pausing it; OnTimeNotify fires timeEvent
 * unconditionally.
 */
#include "world/timeline/TimeLineSignalEvent.h"

#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {
void Invoke(const TimeLineSignalEvent::Event& event) {
    const auto handlers = event;  // a handler may replace the list
    for (const auto& h : handlers)
        if (h) h();
}
}  // namespace

void TimeLineSignalEvent::PauseTimeLine() {
    // A root object has no parent, hence no director, and nothing is fired.
    platform::engine::Transform* parent = transform().parent();
    auto* director = parent ? parent->sceneObject()->GetComponent<platform::engine::PlayableDirector>() : nullptr;
    if (!director) return;
    director->Pause();
    Invoke(pauseEvent);
}

void TimeLineSignalEvent::OnTimeNotify() { Invoke(timeEvent); }
