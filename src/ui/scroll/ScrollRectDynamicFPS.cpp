/*
 * Hooks into the drag events of the scroll rect on the same object and passes their begin and end
 * on to the shared ScrollViewFrameRate. Without a scroll rect it does nothing.
 */
#include "ui/scroll/ScrollRectDynamicFPS.h"

#include "platform/engine/scene/SceneObject.h"
#include "ui/scroll/ScrollViewFrameRate.h"

using CircularScrollView::ScrollViewFrameRate;
using platform::uikit::PointerEventData;

void ScrollRectDynamicFPS::Start() {
    auto* scroll = sceneObject()->GetComponent<platform::uikit::ScrollRect>();
    if (!scroll) return;
    scrollRect_ = scroll;
    // Combined with the handlers already there.
    const platform::engine::Ref<ScrollRectDynamicFPS> self(this);
    // The handler holds a Ref rather than a bare pointer, so a call after this component is gone
    // finds nothing and returns.
    beginHandler_ = scroll->onBeginDrag.Add([self](PointerEventData& e) {
        if (auto* me = self.Get()) me->OnBeginDrag(e);
    });
    endHandler_ = scroll->onEndDrag.Add([self](PointerEventData& e) {
        if (auto* me = self.Get()) me->OnEndDrag(e);
    });
}

void ScrollRectDynamicFPS::OnBeginDrag(PointerEventData& /*eventData*/) {
    m_Dragging = true;
    ScrollViewFrameRate::SetForce_Scrolling(true);
}

void ScrollRectDynamicFPS::OnEndDrag(PointerEventData& /*eventData*/) {
    m_Dragging = false;
    ScrollViewFrameRate::DragEnded();
}

void ScrollRectDynamicFPS::OnDestroy() {
    // Destroyed in mid-drag, this component will not handle the drag's end, so the forced rate is
    // released here.
    if (m_Dragging) {
        m_Dragging = false;
        ScrollViewFrameRate::SetForce_Scrolling(false);
    }
    if (auto* scroll = scrollRect_.Get()) {
        scroll->onBeginDrag.Remove(beginHandler_);
        scroll->onEndDrag.Remove(endHandler_);
    }
}
