/*
 * Turns a scroll position into discrete pages. ShowList rebuilds a table of normalized positions,
 * one per page, and lays out the icons. Ending a drag or calling SetToPageIndex picks an entry of
 * that table as the target, and Update then moves the scroll rect towards it frame by frame,
 * standing still while a drag is on. The page index, the target and the table are shared by these
 * steps, so the table must be filled before a page can be chosen.
 */
#include "ui/scroll/FlipPageCircularScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/LayerMask.h"
#include "ui/scroll/ScrollViewError.h"
#include "ui/scroll/UIUtils.h"

namespace CircularScrollView {

using platform::engine::SceneObject;
using platform::engine::Transform;

namespace {
std::string IconName(int i) { return "icon" + std::to_string(i); }
}  // namespace

// The surplus icons are found by comparing with the count of the previous call, so that count is
// overwritten last.
void FlipPageCircularScrollView::ShowList(int num, float initPos) {
    UICircularScrollView::ShowList(num, initPos);
    SetUpPages(num);
    SetUpNavigationIcons(num);
    HideSurplusIcons(num);
    m_PreMaxCount = num;
}

// Builds the normalized stop for each page. With 5 cells and 3 to a page, the last page starts at
// cell 2, so the stops are 0, 0.5 and 1. With no cells, or fewer than one page, the table stays
// empty.
void FlipPageCircularScrollView::SetUpPages(int num) {
    m_NavigationList.clear();
    m_ListPageValue.clear();
    m_AllPageCount = num - m_OnePageCount;
    if (num <= 0 || m_AllPageCount < 0) return;
    // A list of exactly one page has the single position 0 (not 0 / 0).
    if (m_AllPageCount == 0) {
        m_ListPageValue.push_back(0.0f);
        return;
    }
    for (int i = 0; i <= m_AllPageCount; ++i)
        m_ListPageValue.push_back(static_cast<float>(i) / static_cast<float>(m_AllPageCount));
}

Transform* FlipPageCircularScrollView::NavigationParent() {
    if (!m_ObjNavigation) m_ObjNavigation = transform().Find("m_ObjNavigation");
    return m_ObjNavigation.Get();
}

void FlipPageCircularScrollView::SetUpNavigationIcons(int num) {
    if (!m_IsOpenNavIcon || num < 2) return;
    Transform* parent = NavigationParent();
    if (!parent) return;
    const float step = m_IconSize + m_IconSpacing;
    const int uiLayer = platform::engine::LayerMask::NameToLayer("UI");
    for (int i = 0; i < num; ++i) {
        // Centres the row on the parent: 3 icons with a step of 25 land at -25, 0 and 25.
        const float x = -0.5f * static_cast<float>(num) * step + 0.5f * step + static_cast<float>(i) * step;
        SceneObject* icon = nullptr;
        // Icons are reused by name, so showing the list again does not pile up objects.
        if (Transform* found = parent->Find(IconName(i))) {
            icon = found->sceneObject();
            UIUtils::SetActive(icon, true);
        } else {
            icon = SceneObject::Create(IconName(i));
            platform::uikit::EnsureRectTransform(icon);
        }
        icon->transform().SetParent(parent, true);
        auto* image = icon->GetOrAddComponent<platform::uikit::Image>();
        image->SetSprite(i == 0 ? m_SelectIcon : m_NormalIcon);
        platform::uikit::EnsureRectTransform(icon)->SetSizeDelta({m_IconSize, m_IconSize});
        icon->transform().SetLocalScale({1, 1, 1});
        icon->transform().SetLocalPosition({x, 0, 0});
        if (uiLayer >= 0) icon->SetLayer(uiLayer);
        m_NavigationList.emplace_back(image);
    }
}

void FlipPageCircularScrollView::HideSurplusIcons(int num) {
    Transform* parent = m_ObjNavigation.Get();
    if (!parent || m_PreMaxCount == -1 || m_PreMaxCount <= num) return;
    // A single cell gets no icons, so icon0 goes too. Going from 5 cells to 3 hides icon3 and
    // icon4; from 5 to 1 hides all five.
    for (int i = num == 1 ? 0 : num; i < m_PreMaxCount; ++i)
        if (Transform* icon = parent->Find(IconName(i))) UIUtils::SetActive(icon->sceneObject(), false);
}

void FlipPageCircularScrollView::ShowCurrentPage() {
    for (size_t i = 0; i < m_NavigationList.size(); ++i)
        if (auto* image = m_NavigationList[i].Get())
            image->SetSprite(static_cast<int>(i) == m_NowIndex ? m_SelectIcon : m_NormalIcon);
    if (onPageChanged) onPageChanged(m_NowIndex);
}

void FlipPageCircularScrollView::OnBeginDrag(PointerEventData& eventData) {
    UICircularScrollView::OnBeginDrag(eventData);
    m_IsDrag = true;
}

void FlipPageCircularScrollView::OnEndDrag(PointerEventData& eventData) {
    UICircularScrollView::OnEndDrag(eventData);
    m_IsDrag = false;
    // Two pages or more also mean m_AllPageCount is at least 1, which keeps the division below
    // valid.
    if (PageCount() < 2) return;
    const float p = NormalizedMainPosition();
    if (m_IsMaxRange) {
        int best = 0;
        for (int i = 1; i < PageCount(); ++i)
            if (std::abs(m_ListPageValue[i] - p) < std::abs(m_ListPageValue[best] - p)) best = i;
        m_NowIndex = best;
    } else {
        // The threshold is a fraction of one page step. With 5 pages and 0.2 it is 0.05: from page
        // 1 at 0.25, a release at 0.31 turns to page 2, one at 0.29 falls back. One drag turns one
        // page at most.
        const float o = flipThresholdOffset / static_cast<float>(m_AllPageCount);
        const float c = m_ListPageValue[std::clamp(m_NowIndex, 0, PageCount() - 1)];
        if (p - o > c) ++m_NowIndex;
        else if (p + o < c) --m_NowIndex;
        m_NowIndex = std::clamp(m_NowIndex, 0, PageCount() - 1);
    }
    m_TargetPos = m_ListPageValue[m_NowIndex];
    m_LastIndex = m_NowIndex;
    ShowCurrentPage();
}

void FlipPageCircularScrollView::SetToPageIndex(int index) {
    m_IsDrag = false;
    m_NowIndex = index - 1;
    if (m_NowIndex < 0 || m_NowIndex >= PageCount())
        throw ScrollViewError("FlipPageCircularScrollView.SetToPageIndex: page " + std::to_string(index) +
                              " is not in 1.." + std::to_string(PageCount()));
    m_TargetPos = m_ListPageValue[m_NowIndex];
    ShowCurrentPage();
}

void FlipPageCircularScrollView::SetNormalizedMainPosition(float value) {
    auto* scroll = m_ScrollRect.Get();
    if (!scroll) return;
    if (IsVertical()) scroll->SetVerticalNormalizedPosition(value);
    else scroll->SetHorizontalNormalizedPosition(value);
}

void FlipPageCircularScrollView::Update() {
    if (m_IsDrag || !m_ScrollRect) return;
    const float n = NormalizedMainPosition();
    const float length = ContentMainSize();
    if (std::abs(n - m_TargetPos) * length <= 1) return;
    // Capped at 1 so that a long frame lands on the target instead of overshooting it.
    const float t = std::min(1.0f, platform::engine::Time::deltaTime() * m_SlideSpeed);
    // With a length of 1000, 4 units to go and t = 0.1, each frame adds 0.4 units, so the third
    // frame moves the content by 1.2.
    mNormalizedPosition += (n + (m_TargetPos - n) * t) - n;
    // Steps of one unit or less wait and add up.
    if (std::abs(mNormalizedPosition) * length > 1) {
        SetNormalizedMainPosition(n + mNormalizedPosition);
        mNormalizedPosition = 0;
    }
}

}  // namespace CircularScrollView
