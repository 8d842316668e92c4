/*
 * Keeps the canvases, raycasters and event systems registered with one engine, and updates the
 * active root canvases on each tick. The lists hold references that can become empty, so every
 * lookup checks that an entry is alive and active. Empty entries are dropped later, by Tick for
 * canvases and by the next registration for the other two lists.
 */
#include "platform/uikit/CanvasUpdater.h"

#include <algorithm>

#include "platform/engine/EngineService.h"
#include "platform/uikit/Canvas.h"

namespace platform::uikit {

CanvasUpdater& CanvasUpdater::Instance() { return engine::EngineService<CanvasUpdater>::Get(); }

void CanvasUpdater::Register(Canvas* c) {
    if (std::none_of(canvases_.begin(), canvases_.end(), [c](const auto& r) { return r.Get() == c; }))
        canvases_.emplace_back(c);
}

std::vector<Canvas*> CanvasUpdater::rootCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_)
        if (Canvas* c = r.Get(); c && !c->IsDestroying() && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    return out;
}

namespace {
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
    // Taking the item out and adding it again moves it to the end, which keeps the latest
    // registration last; currentEventSystem relies on this when it searches from the back.
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& r) { return !r || r.Get() == item; }),
               list.end());
    list.emplace_back(item);
}
}  // namespace

void CanvasUpdater::RegisterRaycaster(GraphicRaycaster* r) { AddOnce(raycasters_, r); }
void CanvasUpdater::RegisterEventSystem(EventSystem* e) { AddOnce(eventSystems_, e); }

std::vector<GraphicRaycaster*> CanvasUpdater::raycasters() const {
    std::vector<GraphicRaycaster*> out;
    for (const auto& r : raycasters_)
        if (GraphicRaycaster* g = r.Get(); g && !g->IsDestroying() && g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

EventSystem* CanvasUpdater::currentEventSystem() const {
    for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
        if (EventSystem* e = it->Get(); e && !e->IsDestroying() && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void CanvasUpdater::Tick() {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const auto& r) { return !r; }),
                    canvases_.end());
    // rootCanvases builds a separate list, so a canvas registered during an update cannot upset
    // this loop and waits for the next tick.
    for (Canvas* c : rootCanvases()) c->UpdateCanvas();
}

}  // namespace platform::uikit
