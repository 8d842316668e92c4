#pragma once
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/PointerEventData.h"

namespace platform::uikit {

// Turns the engine's input state into pointer events each frame: down, up, click (up over
// the object that took the down), begin drag / drag / end drag once the pointer moved more
// than the drag threshold. Disabling it stops all interface input.
class EventSystem : public engine::Component {
public:
    static EventSystem* current();
    int pixelDragThreshold = 10;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, Template | Copy);
    }

    // Every raycaster's hits under the point, front-most first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Whether the pointer is over an interface graphic.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return pointer_; }

    engine::SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Selects obj (none clears); the new selection gets OnSelect.
    void SetSelectedGameObject(engine::SceneObject* obj);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Processes one pointer state; Update calls it from the input state.
    void ProcessPointer(engine::Vector2 position, bool pressedThisFrame, bool releasedThisFrame, bool held);

private:
    void Press(engine::Vector2 position);
    void Release();
    void Move(engine::Vector2 position);
    // Sends exit to the objects the pointer left and enter to those it came over, stopping at
    // the nearest object the old and the new hit share.
    void UpdateHover(engine::SceneObject* newEnter);
    void SendUpdateSelected();
    PointerEventData pointer_;
    engine::Ref<engine::SceneObject> selected_;
    bool pressed_ = false;
};

}  // namespace platform::uikit
