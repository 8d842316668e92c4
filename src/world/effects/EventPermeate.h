#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/uikit/EventHandlers.h"

namespace platform::engine {
class SceneObject;
}

// On a guide mask's full-screen image: hands each pointer down, up and click that the image
// takes on to `target` when the target lies under the pointer too, so only the guided
// element can be used through the mask.
class EventPermeate : public platform::engine::Component,
                      public platform::uikit::PointerDownHandler,
                      public platform::uikit::PointerUpHandler,
                      public platform::uikit::PointerClickHandler {
public:
    // Nothing set in templates: the target is set when the mask is shown.
    template <class D>
    static void DescribeFields(D&) {}

    platform::engine::Ref<platform::engine::SceneObject> target;

    void OnPointerDown(platform::uikit::PointerEventData& e) override;
    void OnPointerUp(platform::uikit::PointerEventData& e) override;
    void OnPointerClick(platform::uikit::PointerEventData& e) override;

private:
    // The target when a raycast at the event's position hits it; none otherwise.
    platform::engine::SceneObject* TargetUnder(const platform::uikit::PointerEventData& e) const;
};
