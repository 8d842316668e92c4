#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/LayoutGroup.h"
#include "platform/uikit/PointerEventData.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"

// Beside a scroll rect: hands its drags on to an outer scroll view, switches scrolling off
// (and lets touches through) while the content fits, and can re-anchor short content to the
// middle. Main thread only.
class ScrollRectExtend : public platform::engine::Component {
public:
    // Set in the object template.
    bool m_dragableCheck = true;
    bool m_autoAlignment = false;
    platform::engine::Ref<platform::uikit::ScrollRect> parentScrollRect;

    // No script sees the fields; other code goes through the two properties.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("m_dragableCheck", &ScrollRectExtend::m_dragableCheck, Template | Copy);
        d.Field("m_autoAlignment", &ScrollRectExtend::m_autoAlignment, Template | Copy);
        d.Field("parentScrollRect", &ScrollRectExtend::parentScrollRect, Template | Copy);
    }

    bool dragableCheck() const { return m_dragableCheck; }
    void SetdragableCheck(bool value) { m_dragableCheck = value; }
    bool autoAlignment() const { return m_autoAlignment; }
    void SetautoAlignment(bool value) { m_autoAlignment = value; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnBeginDrag(platform::uikit::PointerEventData& eventData);
    void OnDrag(platform::uikit::PointerEventData& eventData);
    void OnEndDrag(platform::uikit::PointerEventData& eventData);

private:
    platform::uikit::RectTransform* Content() const;
    void CheckSize();
    void Align();

    platform::engine::Ref<platform::uikit::ScrollRect> scrollRect;
    platform::engine::Ref<platform::uikit::RectTransform> scrollRectTrans;
    platform::engine::Ref<platform::uikit::Graphic> graphic;
    platform::engine::Ref<platform::uikit::LayoutGroup> layoutGroup;
    bool isNeedUpdate = true;
    // Its handlers among the scroll rect's drag callbacks, taken out again when it goes.
    int beginHandler_ = 0, dragHandler_ = 0, endHandler_ = 0;
};
