#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/Ref.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"

namespace platform::uikit {

class Canvas;
class EventSystem;
class GraphicRaycaster;

// The canvas update of one engine: after each frame's late update it places and sizes the
// root canvases and runs the layouts under them. Also knows the engine's raycasters and
// event systems, so pointer events need no scene search.
class CanvasUpdater {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::AfterLateUpdate;
    static CanvasUpdater& Instance();
    void Register(Canvas* c);
    void Tick();
    std::vector<Canvas*> rootCanvases() const;
    void RegisterRaycaster(GraphicRaycaster* r);
    // Enabled raycasters on active objects, in the order they were enabled.
    std::vector<GraphicRaycaster*> raycasters() const;
    void RegisterEventSystem(EventSystem* e);
    // The most recently enabled event system that is still enabled.
    EventSystem* currentEventSystem() const;

private:
    std::vector<engine::Ref<Canvas>> canvases_;
    std::vector<engine::Ref<GraphicRaycaster>> raycasters_;
    std::vector<engine::Ref<EventSystem>> eventSystems_;
};

}  // namespace platform::uikit
