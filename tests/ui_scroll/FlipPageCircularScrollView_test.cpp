/*
 * Checks the paging list: the normalised position of each page, which page a drag release selects,
 * the glide towards it, the navigation icons and the page callback. A test shows a list, then
 * releases a drag through ReleaseAt or calls SetToPageIndex, and compares m_NowIndex, targetPos
 * and the recorded pages. SetToPageIndex counts from 1, whereas m_NowIndex and the callback count
 * from 0. Only Step moves the content towards the target.
 */
#include "ScrollViewFixture.h"

#include <cmath>
#include <vector>

#include "ui/scroll/FlipPageCircularScrollView.h"
#include "ui/scroll/ScrollViewError.h"

using CircularScrollView::FlipPageCircularScrollView;
using CircularScrollView::ScrollViewError;

namespace {

// A horizontal pager one cell wide: 100 x 100 cells without gaps, so a list of 5 is 500 long
// and the normalised position is -x / 400.
struct Pager : kdvtest::ScrollViewFixture {
    FlipPageCircularScrollView* view = nullptr;
    // Collects the argument of every page callback, so repeated reports of the same page show up
    // too.
    std::vector<int> pages;
    platform::uikit::PointerEventData drag;

    void SetUp() override {
        BuildList(e_Direction::Horizontal, {100, 100}, {100, 100});
        view = AddView<FlipPageCircularScrollView>(e_Direction::Horizontal);
        view->m_RowSpacing = 0;
        view->onPageChanged = Delegate<int>::FromCallable([this](int page) { pages.push_back(page); });
        view->Init();
        Step();
    }
    // A drag that lets go at normalised position n.
    void ReleaseAt(float n) {
        view->OnBeginDrag(drag);
        // The content is placed directly, without simulated pointer movement: n = 0.31 puts x at
        // -124. The begin call has to come first, as it does in a real drag.
        content->SetAnchoredPosition({-400 * n, 0});
        view->OnEndDrag(drag);
    }
};

TEST_F(Pager, FiveCellsGiveFivePagePositions) {
    view->ShowList(5, false);
    EXPECT_EQ(view->pageValues(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    view->m_OnePageCount = 2;
    view->ShowList(5, false);
    // Two cells to a page leave four stops for five cells, not the three that whole pages of two
    // would give.
    EXPECT_EQ(view->pageValues().size(), 4u);
}

TEST_F(Pager, AReleasePastTheThresholdStepsOnePage) {
    view->ShowList(5, false);
    view->SetToPageIndex(2);
    EXPECT_EQ(pages, std::vector<int>{1});
    // Threshold 0.2 / 4 = 0.05 around the current position 0.25.
    const struct {
        float release;
        int page;
    } cases[] = {{0.29f, 1}, {0.31f, 2}, {0.46f, 2}, {0.44f, 1}, {0.0f, 0}, {0.0f, 0}};
    // From page 1 at 0.25, 0.29 stays within 0.20 to 0.30 and 0.31 goes on to page 2. Around 0.5
    // the limits are 0.45 and 0.55, so 0.46 stays and 0.44 goes back. Every release reports, even
    // when the page is unchanged, which gives seven entries with the first call.
    for (const auto& c : cases) {
        ReleaseAt(c.release);
        EXPECT_EQ(view->m_NowIndex, c.page) << "release at " << c.release;
        EXPECT_FLOAT_EQ(view->targetPos(), view->pageValues()[c.page]);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 1, 2, 2, 1, 0, 0}));
    EXPECT_EQ(view->lastIndex(), 0);
}

TEST_F(Pager, AtMaxRangeTheNearestPageWinsAndTheFirstOfEquals) {
    view->m_IsMaxRange = true;
    view->ShowList(5, false);
    ReleaseAt(0.6f);
    EXPECT_EQ(view->m_NowIndex, 2);
    // 0.625 lies exactly halfway between 0.5 and 0.75, and the lower page is kept. The release at
    // 0.95 then moves two pages at once, which the threshold mode would not do.
    ReleaseAt(0.625f);
    EXPECT_EQ(view->m_NowIndex, 2);
    ReleaseAt(0.95f);
    EXPECT_EQ(view->m_NowIndex, 4);
}

TEST_F(Pager, TheListGlidesToThePageAfterTheRelease) {
    view->ShowList(5, false);
    ReleaseAt(0.4f);  // from page 0: one page on, back to 0.25
    EXPECT_FLOAT_EQ(view->targetPos(), 0.25f);
    Step(60);
    const float n = scroll->horizontalNormalizedPosition();
    // The glide only has to come close: the difference is scaled by the content length of 500 and
    // may be one unit at most.
    EXPECT_LE(std::abs(n - 0.25f) * 500, 1.0f) << n;
    EXPECT_NE(view->GetCellObj(1), nullptr) << "the cells follow the glide";

    // There is no OnEndDrag after this, so the drag stays open and the old target of 0.25 must not
    // pull the content away from the finger.
    view->OnBeginDrag(drag);
    content->SetAnchoredPosition({-40, 0});
    Step(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -40) << "no glide while dragging";
}

TEST_F(Pager, SetToPageIndexCountsFromOne) {
    view->ShowList(5, false);
    EXPECT_THROW(view->SetToPageIndex(0), ScrollViewError);
    // The refused call leaves the index at -1, the value it has before a page is chosen.
    EXPECT_EQ(view->m_NowIndex, -1);
    EXPECT_THROW(view->SetToPageIndex(6), ScrollViewError);
    view->SetToPageIndex(5);
    EXPECT_FLOAT_EQ(view->targetPos(), 1);
    EXPECT_EQ(pages, std::vector<int>{4});
}

// A single page fills the viewport, so there is no distance to scroll and no step between pages to
// divide by. The release sets the index to 0 without a callback.
TEST_F(Pager, AListOfOnePageHasOnePositionAndIgnoresReleases) {
    view->ShowList(1, false);
    EXPECT_EQ(view->pageValues(), std::vector<float>{0});
    ReleaseAt(0.5f);
    EXPECT_EQ(view->m_NowIndex, 0);
    EXPECT_TRUE(pages.empty());
    view->SetToPageIndex(1);
    EXPECT_FLOAT_EQ(view->targetPos(), 0);
}

TEST_F(Pager, NavigationIconsMarkThePageAndShorterListsHideTheRest) {
    // Init has already run in SetUp, so the view has to find this object later, when a list is
    // shown.
    SceneObject* nav = MakeRect("m_ObjNavigation", {200, 20}, &root->transform())->sceneObject();
    auto select = std::make_shared<platform::uikit::Sprite>();
    auto normal = std::make_shared<platform::uikit::Sprite>();
    view->m_IsOpenNavIcon = true;
    view->m_SelectIcon = select;
    view->m_NormalIcon = normal;
    view->ShowList(5, false);
    ASSERT_EQ(nav->transform().childCount(), 5);
    EXPECT_EQ(view->navigationIconCount(), 5);
    for (int i = 0; i < 5; ++i) {
        auto* icon = nav->transform().Find("icon" + std::to_string(i));
        ASSERT_NE(icon, nullptr);
        // Five icons 25 apart are centred on 0 and run from -50 to 50.
        EXPECT_FLOAT_EQ(icon->localPosition().x, -50 + 25.0f * i) << i;
        EXPECT_EQ(icon->sceneObject()->GetComponent<platform::uikit::Image>()->sprite(), i == 0 ? select : normal);
    }
    view->SetToPageIndex(3);
    EXPECT_EQ(nav->transform().Find("icon2")->sceneObject()->GetComponent<platform::uikit::Image>()->sprite(), select);
    EXPECT_EQ(nav->transform().Find("icon0")->sceneObject()->GetComponent<platform::uikit::Image>()->sprite(), normal);

    view->ShowList(3, false);
    EXPECT_EQ(nav->transform().childCount(), 5) << "icons are reused, not made again";
    EXPECT_TRUE(nav->transform().Find("icon2")->sceneObject()->activeSelf());
    EXPECT_FALSE(nav->transform().Find("icon3")->sceneObject()->activeSelf());
    EXPECT_FALSE(nav->transform().Find("icon4")->sceneObject()->activeSelf());
    // One page needs no navigation, so even the first icon is hidden. The hidden ones come back
    // when a longer list is shown.
    view->ShowList(1, false);
    EXPECT_FALSE(nav->transform().Find("icon0")->sceneObject()->activeSelf());
    view->ShowList(4, false);
    EXPECT_TRUE(nav->transform().Find("icon3")->sceneObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(Pager, ScriptsHearThePageThroughTheirCallback) {
    view->ShowList(5, false);
    env->SetGlobal("pager", view);
    // Assigning a Lua function replaces the C++ delegate set in SetUp. Page 4 is heard as 3, and
    // the call with 9 surfaces as a Lua error that pcall catches.
    env->DoString(R"(
        heard = -1
        pager.onPageChanged = function(page) heard = page end
        pager:SetToPageIndex(4)
        ok = pcall(function() pager:SetToPageIndex(9) end)
    )",
                  "script");
    EXPECT_EQ(Eval<int>("heard"), 3);
    EXPECT_FALSE(Eval<bool>("ok"));
}

}  // namespace
