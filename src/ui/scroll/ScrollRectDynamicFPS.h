#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/uikit/PointerEventData.h"
#include "platform/uikit/ScrollRect.h"

// Beside a scroll rect: holds the frame rate high while the user drags it and for two seconds
// after the finger leaves. Main thread only.
class ScrollRectDynamicFPS : public platform::engine::Component {
public:
    bool m_Dragging = false;

    // Nothing to set: the drag state is its own.
    template <class D>
    static void DescribeFields(D&) {}

    void Start() override;
    void OnDestroy() override;

    void OnBeginDrag(platform::uikit::PointerEventData& eventData);
    void OnEndDrag(platform::uikit::PointerEventData& eventData);

private:
    platform::engine::Ref<platform::uikit::ScrollRect> scrollRect_;
    int beginHandler_ = 0;
    int endHandler_ = 0;
};
