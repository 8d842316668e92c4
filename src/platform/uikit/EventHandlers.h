#pragma once

namespace platform::uikit {

struct BaseEventData;
struct PointerEventData;

// Interfaces a component implements to take pointer events; the event system sends each
// to the nearest object at or above the hit that has a handler for it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent when the pointer comes over an object or leaves it (to the objects from the hit up to
// the one shared with the previous hit). On a touch screen the pointer leaves on release.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Selection: SetSelectedGameObject sends OnSelect; the selected object gets OnUpdateSelected
// every frame; a press on anything else clears the selection.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

}  // namespace platform::uikit
