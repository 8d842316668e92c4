#pragma once
#include <vector>

#include "core/events/Delegate.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Sprite.h"
#include "ui/scroll/UICircularScrollView.h"

namespace CircularScrollView {

// A recycling list that pages: on release it glides to the nearest page position (or one
// page on, past a threshold), optional navigation icons mark the current page and
// onPageChanged reports it (counted from 0).
class FlipPageCircularScrollView : public UICircularScrollView {
public:
    // Set in the object template.
    int m_OnePageCount = 1;
    float m_SlideSpeed = 5;
    bool m_IsMaxRange = false;
    bool m_IsOpenNavIcon = false;
    float m_IconSize = 20;
    float m_IconSpacing = 5;
    platform::uikit::SpritePtr m_SelectIcon;
    platform::uikit::SpritePtr m_NormalIcon;
    // Parent of the icons; when none, this object's child "m_ObjNavigation".
    platform::engine::Ref<platform::engine::Transform> m_ObjNavigation;
    float flipThresholdOffset = 0.2f;
    int m_NowIndex = 0;
    Delegate<int> onPageChanged;

    // The icon sprites come with copies only: templates do not name sprites.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using P = FlipPageCircularScrollView;
        UICircularScrollView::DescribeFields(d);
        d.Field("m_OnePageCount", &P::m_OnePageCount, Authored);
        d.Field("m_SlideSpeed", &P::m_SlideSpeed, Authored);
        d.Field("m_IsMaxRange", &P::m_IsMaxRange, Authored);
        d.Field("m_IsOpenNavIcon", &P::m_IsOpenNavIcon, Authored);
        d.Field("m_IconSize", &P::m_IconSize, Authored);
        d.Field("m_IconSpacing", &P::m_IconSpacing, Authored);
        d.Field("m_SelectIcon", &P::m_SelectIcon, Copy | Script);
        d.Field("m_NormalIcon", &P::m_NormalIcon, Copy | Script);
        d.Field("m_ObjNavigation", &P::m_ObjNavigation, Authored);
        d.Field("flipThresholdOffset", &P::flipThresholdOffset, Authored);
        d.Field("m_NowIndex", &P::m_NowIndex, Authored);
        d.Field("onPageChanged", &P::onPageChanged, Script);
    }

    using UICircularScrollView::ShowList;
    void ShowList(int num, float initPos) override;
    // index counted from 1.
    void SetToPageIndex(int index) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Update() override;

    const std::vector<float>& pageValues() const { return m_ListPageValue; }
    float targetPos() const { return m_TargetPos; }
    int lastIndex() const { return m_LastIndex; }
    int navigationIconCount() const { return static_cast<int>(m_NavigationList.size()); }

private:
    void SetUpPages(int num);
    void SetUpNavigationIcons(int num);
    void HideSurplusIcons(int num);
    platform::engine::Transform* NavigationParent();
    void ShowCurrentPage();
    int PageCount() const { return static_cast<int>(m_ListPageValue.size()); }
    void SetNormalizedMainPosition(float value);

    int m_AllPageCount = 0;
    std::vector<float> m_ListPageValue{0.0f};
    std::vector<platform::engine::Ref<platform::uikit::Image>> m_NavigationList;
    bool m_IsDrag = false;
    float m_TargetPos = 0;
    int m_PreMaxCount = -1;
    float mNormalizedPosition = 0;
    int m_LastIndex = 0;
};

}  // namespace CircularScrollView
