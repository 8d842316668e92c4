/*
 * Moves an element with the pointer by working in the parent's local space. OnBeginDrag stores the
 * gap between element and pointer, and each OnDrag adds that gap to the new pointer position, so a
 * begin event has to come first.
 */
#include "ui/layout/DragFollow.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/PointerEventData.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"

using platform::uikit::RectTransform;

RectTransform* DragFollow::Rect() const { return dynamic_cast<RectTransform*>(&transform()); }

bool DragFollow::PointerInParent(const platform::uikit::PointerEventData& e, platform::engine::Vector2& local) const {
    auto* parent = dynamic_cast<RectTransform*>(transform().parent());
    // The element's own rectangle is tested too, which lets both handlers use Rect() unchecked
    // after a true result.
    if (!parent || !Rect()) {
        platform::engine::EngineLog::Error("DragFollow: " + name() + " has no rectangle parent to drag in");
        return false;
    }
    return platform::uikit::RectConversion::ScreenPointToLocalPointInRectangle(*parent, e.position, e.pressEventCamera,
                                                                               local);
}

void DragFollow::OnBeginDrag(platform::uikit::PointerEventData& e) {
    platform::engine::Vector2 local{0, 0};
    if (!PointerInParent(e, local)) return;
    // An element at (100, 50) grabbed at (90, 45) stores (10, 5); a pointer at (200, 45) then puts
    // it at (210, 50).
    offset = Rect()->anchoredPosition() - local;
}

void DragFollow::OnDrag(platform::uikit::PointerEventData& e) {
    platform::engine::Vector2 local{0, 0};
    if (!PointerInParent(e, local)) return;
    Rect()->SetAnchoredPosition(local + offset);
}
