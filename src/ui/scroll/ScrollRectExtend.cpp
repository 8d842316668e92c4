/*
 * Lets a scroll rect sit inside another one and adapts it to its content. Drag events are handed
 * on to the outer rect, with moves filtered by direction. Each LateUpdate compares content and
 * view size, switches scrolling on or off, and realigns the content when isNeedUpdate has been
 * raised. Awake must have found the scroll rect before Start runs, since Start throws without one.
 */
#include "ui/scroll/ScrollRectExtend.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Text.h"

using platform::engine::Ref;
using platform::engine::Vector2;
using platform::uikit::PointerEventData;
using platform::uikit::RectTransform;

void ScrollRectExtend::Awake() { scrollRect = sceneObject()->GetComponent<platform::uikit::ScrollRect>(); }

void ScrollRectExtend::Start() {
    platform::uikit::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) throw std::runtime_error("ScrollRectExtend needs a scroll rect on " + sceneObject()->name());
    scrollRectTrans = dynamic_cast<RectTransform*>(&transform());
    graphic = sceneObject()->GetComponent<platform::uikit::Graphic>();
    if (RectTransform* content = scroll->content())
        layoutGroup = content->sceneObject()->GetComponent<platform::uikit::LayoutGroup>();
    isNeedUpdate = true;
    // Combined with the handlers already there: other components' handlers keep working
    // whichever of them started first.
    const Ref<ScrollRectExtend> self(this);
    beginHandler_ = scroll->onBeginDrag.Add([self](PointerEventData& e) {
        if (auto* me = self.Get()) me->OnBeginDrag(e);
    });
    dragHandler_ = scroll->onDrag.Add([self](PointerEventData& e) {
        if (auto* me = self.Get()) me->OnDrag(e);
    });
    endHandler_ = scroll->onEndDrag.Add([self](PointerEventData& e) {
        if (auto* me = self.Get()) me->OnEndDrag(e);
    });
}

void ScrollRectExtend::OnDestroy() {
    if (auto* scroll = scrollRect.Get()) {
        scroll->onBeginDrag.Remove(beginHandler_);
        scroll->onDrag.Remove(dragHandler_);
        scroll->onEndDrag.Remove(endHandler_);
    }
}

void ScrollRectExtend::OnEnable() { isNeedUpdate = true; }

// Goes back to position (0, 0) when this list is hidden on its own, or has no outer rect.
void ScrollRectExtend::OnDisable() {
    // The outer page is hidden as a whole: keep the inner position for when it comes back.
    if (auto* parent = parentScrollRect.Get()) {
        RectTransform* outerContent = parent->content();
        if (outerContent && !outerContent->sceneObject()->activeInHierarchy()) return;
    }
    if (auto* scroll = scrollRect.Get()) scroll->SetNormalizedPosition({0, 0});
}

void ScrollRectExtend::LateUpdate() {
    // Runs before the flag is tested, so a change of scrollability is aligned in the same frame.
    CheckSize();
    if (!isNeedUpdate) return;
    isNeedUpdate = false;
    Align();
}

RectTransform* ScrollRectExtend::Content() const {
    auto* scroll = scrollRect.Get();
    return scroll ? scroll->content() : nullptr;
}

void ScrollRectExtend::CheckSize() {
    auto* scroll = scrollRect.Get();
    RectTransform* content = Content();
    RectTransform* own = scrollRectTrans.Get();
    if (!m_dragableCheck || !scroll || !content || !own) return;
    bool allowed = true;
    // One enabled axis with content smaller than the view is enough to stop scrolling; equal sizes
    // still scroll.
    if (scroll->horizontal && content->rect().width < own->rect().width) allowed = false;
    if (scroll->vertical && content->rect().height < own->rect().height) allowed = false;
    // Work is done only when the state flips, which also keeps isNeedUpdate from being raised
    // every frame.
    if (allowed == scroll->enabled()) return;
    isNeedUpdate = true;
    scroll->SetEnabled(allowed);
    // A list that cannot scroll lets touches through.
    if (auto* g = graphic.Get()) g->SetRaycastTarget(allowed);
}

// Centres content that fits the view and pins content that overflows to an edge. In a horizontal
// list, content 800 wide in a view of 600 gets anchor and pivot (0, 0.5); at 600 or less it gets
// (0.5, 0.5).
void ScrollRectExtend::Align() {
    auto* scroll = scrollRect.Get();
    auto* group = layoutGroup.Get();
    RectTransform* content = Content();
    RectTransform* own = scrollRectTrans.Get();
    if (!m_autoAlignment || !scroll || !group || !content || !own) return;
    using platform::uikit::TextAnchor;
    Vector2 anchor{0.5f, 0.5f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    if (scroll->horizontal) {
        const bool wider = content->rect().width > own->rect().width;
        anchor = wider ? Vector2{0, 0.5f} : Vector2{0.5f, 0.5f};
        alignment = wider ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
    }
    // When both axes are enabled, the anchor chosen here replaces the horizontal one, while the
    // child alignment changes only if the content is taller.
    if (scroll->vertical) {
        const bool taller = content->rect().height > own->rect().height;
        anchor = taller ? Vector2{0.5f, 0} : Vector2{0.5f, 0.5f};
        if (taller) alignment = TextAnchor::UpperCenter;
    }
    group->childAlignment = alignment;
    content->SetAnchorMin(anchor);
    content->SetAnchorMax(anchor);
    content->SetPivot(anchor);
}

// Begin and end are forwarded whatever the direction, so the outer rect sees both even when no
// move in between reaches it.
void ScrollRectExtend::OnBeginDrag(PointerEventData& eventData) {
    if (auto* parent = parentScrollRect.Get()) parent->OnBeginDrag(eventData);
}

void ScrollRectExtend::OnDrag(PointerEventData& eventData) {
    auto* parent = parentScrollRect.Get();
    if (!parent) return;
    const float dx = std::abs(eventData.delta.x), dy = std::abs(eventData.delta.y);
    // A move of (8, 3) reaches a horizontal outer rect but not a vertical one. Equal parts, such
    // as (5, 5), go to neither, and an outer rect with both axes enabled is treated as horizontal.
    const bool along = parent->horizontal ? dx > dy : parent->vertical ? dy > dx : false;
    if (along) parent->OnDrag(eventData);
}

void ScrollRectExtend::OnEndDrag(PointerEventData& eventData) {
    if (auto* parent = parentScrollRect.Get()) parent->OnEndDrag(eventData);
}
