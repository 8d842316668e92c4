/*
 * Takes the circular list through showing, scrolling, jumping, updating and disposal, and compares
 * the indices that hold an object with the reach rule. A line is in reach while its start lies
 * between one cell length before the viewport's start edge and the far edge, both limits included.
 * During scrolling, lines that leave hand their objects and Lua tables to lines that enter, so the
 * factory is not asked again. VerticalList gives each test a view after Init but before ShowList;
 * ListErrors tests build their own.
 */
#include "ScrollViewFixture.h"

#include "ui/scroll/ScrollViewError.h"

using CircularScrollView::ScrollViewError;
using CircularScrollView::UICircularScrollView;

namespace {

// A vertical list: viewport 400 x 300, cells 100 x 50, 10 between lines (a line every 60).
struct VerticalList : kdvtest::ScrollViewFixture {
    UICircularScrollView* view = nullptr;
    void SetUp() override {
        BuildList(e_Direction::Vertical, {400, 300}, {100, 50});
        view = AddView<UICircularScrollView>(e_Direction::Vertical);
        view->Init();
        Step();
    }
};

TEST_F(VerticalList, ShowsOnlyTheCellsInReachAndBindsEachNewObjectOnce) {
    view->ShowList(100, false);
    EXPECT_EQ(Bound(*view), "0,1,2,3,4,5");
    EXPECT_EQ(view->m_MinIndex, 0);
    EXPECT_EQ(view->m_MaxIndex, 5);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 60 * 100 - 10);
    EXPECT_EQ(Log(), "1@0=0,2@1=1,3@2=2,4@3=3,5@4=4,6@5=5");
    EXPECT_FALSE(cell->activeSelf()) << "the template stays inactive as the copy source";
    EXPECT_FLOAT_EQ(RectOf(view->GetCellObj(2))->anchoredPosition().y, -120);

    Step();
    EXPECT_EQ(Log(), "") << "the late check finds nothing new";

    // Lines 0 and 1 leave; their objects (the oldest pooled first) come back as 6 and 7 with
    // the tables they already have.
    ScrollTo({0, 125});
    EXPECT_EQ(Bound(*view), "2,3,4,5,6,7");
    EXPECT_EQ(Log(), "1@6=6,2@7=7");
    EXPECT_EQ(Made(), 6);
    EXPECT_EQ(view->m_MinIndex, 0) << "scrolling leaves the indices of the last ShowList";
    EXPECT_FLOAT_EQ(RectOf(view->GetCellObj(7))->anchoredPosition().y, -420);
}

TEST_F(VerticalList, ScrollingThroughTheWholeListMakesNoNewCopiesOnceWarm) {
    view->ShowList(100, false);
    Step();
    const int children = ContentChildren();
    for (float y = 0; y <= 5690; y += 37) {
        ScrollTo({0, y});
        ASSERT_EQ(ContentChildren(), children) << "at " << y;
        // The reach is 300 + 50 = 350 long and lines are 60 apart, so at most six start inside it.
        ASSERT_LE(ActiveContentChildren(), 6);
    }
    ScrollTo({0, 5690});
    EXPECT_EQ(Bound(*view), "94,95,96,97,98,99");
    EXPECT_EQ(Made(), 6) << "each object asked the factory once";
    EXPECT_EQ(view->heldLuaTableCount(), 6);
}

TEST_F(VerticalList, ACellIsInReachFromOneCellLengthBeforeTheStartEdgeToTheFarEdge) {
    view->ShowList(100, false);
    const struct {
        float y;
        const char* bound;
    } cases[] = {
        {109, "1,2,3,4,5,6"},  // line 1 starts 49 above the top edge: still bound
        {111, "2,3,4,5,6"},    // 51 above: gone; line 6 ends at the bottom edge
        {120, "2,3,4,5,6,7"},  // line 7's top exactly at the bottom edge
    };
    for (const auto& c : cases) {
        ScrollTo({0, c.y});
        EXPECT_EQ(Bound(*view), c.bound) << "at " << c.y;
    }
}

TEST_F(VerticalList, ShowingAgainKeepsThePositionForTheSameLengthAndAsksTheFactoryAgain) {
    view->ShowList(100, false);
    ScrollTo({0, 125});
    Log();
    // The type of the second argument sets its meaning: a float is a start position, a bool says
    // whether to keep the current one.
    view->ShowList(100, 0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 125) << "same length: initPos is ignored";
    EXPECT_EQ(Bound(*view), "2,3,4,5,6,7");
    EXPECT_EQ(Made(), 12) << "every bound object gets a new table";
    // The six new tables replace the old ones, so the count does not grow to 12.
    EXPECT_EQ(view->heldLuaTableCount(), 6);

    // The length changes with each call from here on, because an equal length would keep the
    // position whatever the second argument says.
    view->ShowList(50, 30.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
    view->ShowList(60, true);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30) << "keepLastPos keeps the current position";
    view->ShowList(70, false);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    view->ShowList(0, false);
    EXPECT_EQ(Bound(*view), "");
    EXPECT_FLOAT_EQ(content->sizeDelta().y, -10);
    EXPECT_EQ(ActiveContentChildren(), 0);
    EXPECT_EQ(view->m_MinIndex, -1);
}

TEST_F(VerticalList, JumpsGoToTheLineOfAnIndexClampedToTheEnd) {
    view->ShowList(100, false);
    // A duration of -1 moves the content and rebinds the cells inside the call, so no frame is
    // needed before the checks.
    view->JumpIndex(10, -1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    EXPECT_EQ(Bound(*view), "10,11,12,13,14,15");

    // Index 500 is taken as 99, whose line starts at 5940, but the content can go no further than
    // 5690.
    view->JumpIndex(500, -1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 5690) << "last line, limited to the content's end";
    EXPECT_EQ(Bound(*view), "94,95,96,97,98,99");

    auto* governor = DynamicFrameRate::Instance();
    governor->SetActive(true);
    view->JumpIndex(20, 0.5f);
    EXPECT_FLOAT_EQ(governor->forceHighDuration, 1) << "a jump holds the high rate at least 1 s";
    // This jump runs over several frames, and 40 of them are enough to reach 20 x 60 = 1200.
    Step(40);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1200);
    EXPECT_EQ(Bound(*view), "20,21,22,23,24,25") << "the tween's steps bring the cells along";
}

TEST_F(VerticalList, AShortListDoesNotJumpToAnIndexButJumpsToAPosition) {
    // Three lines are 170 long and fit the viewport of 300. The content is put at 5 by hand, so
    // that any move by JumpIndex would show.
    view->ShowList(3, false);
    content->SetAnchoredPosition({0, 5});
    view->JumpIndex(2, -1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 5);
    view->JumpPos(40, -1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40);
}

TEST_F(VerticalList, UpdatesCallTheTablesAgainWithTheirIndices) {
    view->ShowList(20, false);
    Log();
    view->UpdateCell(1);
    EXPECT_EQ(Log(), "1@0=0") << "UpdateCell counts from 1";
    // Counted from 1, this is index 14: inside the list but not bound, so the call does nothing.
    // Positions 0 and 21 lie outside the 20 cells and throw.
    view->UpdateCell(15);
    EXPECT_EQ(Log(), "") << "a cell out of reach has no object";
    view->UpdateList();
    EXPECT_EQ(Log(), "1@0=0,2@1=1,3@2=2,4@3=3,5@4=4,6@5=5");
    EXPECT_EQ(view->GetCellObj(0)->name(), "0") << "GetCellObj counts from 0";
    // Outside the list GetCellObj returns null where UpdateCell throws, so callers have to test
    // its result.
    EXPECT_EQ(view->GetCellObj(20), nullptr);
    EXPECT_EQ(view->GetCellObj(-1), nullptr);
    EXPECT_THROW(view->UpdateCell(0), ScrollViewError);
    EXPECT_THROW(view->UpdateCell(21), ScrollViewError);
}

TEST_F(VerticalList, DisposingDropsTheFactoryAndTheTables) {
    view->ShowList(20, false);
    view->DisposeAll();
    EXPECT_EQ(view->heldLuaTableCount(), 0);
    Log();
    // Made stays at the six calls of the first ShowList, because no factory is left to ask.
    view->ShowList(30, false);
    EXPECT_EQ(Made(), 6);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Bound(*view), "0,1,2,3,4,5") << "cells still recycle without a factory";
}

TEST_F(VerticalList, DestroyingTheViewWhileDraggingEndsTheScrollingReport) {
    auto* governor = DynamicFrameRate::Instance();
    governor->SetActive(true);
    view->ShowList(20, false);
    platform::uikit::PointerEventData e;
    view->OnBeginDrag(e);
    EXPECT_TRUE(governor->isScrolling);
    view->OnEndDrag(e);
    EXPECT_FALSE(governor->isScrolling);
    EXPECT_FLOAT_EQ(governor->forceHighDuration, 2);
    // This drag gets no end call, so destroying the view has to withdraw the report.
    view->OnBeginDrag(e);
    SceneObject::DestroyImmediate(view);
    EXPECT_FALSE(governor->isScrolling);
}

struct ListErrors : kdvtest::ScrollViewFixture {
    SceneObject* firstArrow = nullptr;
    SceneObject* endArrow = nullptr;
    // A set-up list of `dir` with both arrows.
    UICircularScrollView* ListWithArrows(e_Direction dir, Vector2 viewport, Vector2 cellSize) {
        BuildList(dir, viewport, cellSize);
        auto* view = AddView<UICircularScrollView>(dir);
        firstArrow = SceneObject::Create("First");
        endArrow = SceneObject::Create("End");
        view->m_PointingFirstArrow = firstArrow;
        view->m_PointingEndArrow = endArrow;
        view->Init();
        Step();
        return view;
    }
};

TEST_F(ListErrors, CallsOutOfOrderAndFactoriesWithoutTablesAreErrors) {
    BuildList(e_Direction::Vertical, {400, 300}, {100, 50});
    auto* view = AddView<UICircularScrollView>(e_Direction::Vertical, "NilFactory");
    // The first two calls lack Init, and the two after Init lack a ShowList.
    EXPECT_THROW(view->ShowList(3, false), ScrollViewError);
    EXPECT_THROW(view->UpdateList(), ScrollViewError);
    view->Init();
    EXPECT_THROW(view->JumpIndex(0, -1), ScrollViewError);
    EXPECT_THROW(view->GetCellObj(0), ScrollViewError);

    EXPECT_THROW(view->ShowList(3, false), ScrollViewError) << "the factory gave nil";
    EXPECT_EQ(Made(), 1) << "the failing ShowList stopped at its first binding";
    // The failed ShowList left the first cell with an object but no table, so this call gets as
    // far as the factory.
    EXPECT_THROW(view->UpdateCell(1), ScrollViewError) << "asked again at the next binding";
    EXPECT_EQ(Made(), 2);

    view->m_Row = 0;
    EXPECT_THROW(view->ShowList(3, false), ScrollViewError);
}

TEST_F(ListErrors, ScriptsDriveTheViewThroughItsMembers) {
    BuildList(e_Direction::Vertical, {400, 300}, {100, 50});
    // AddView is not used, since the script sets the direction and the factory itself.
    auto* view = root->AddComponent<UICircularScrollView>();
    env->SetGlobal("view", view);
    // pcall turns the exception from UpdateCell(0) into false and a message. second, ok and
    // message are globals, so they can be read after the chunk ends. The number 25 is taken as a
    // start position, which applies because the length changes from 10 to 12.
    env->DoString(R"(
        view.m_Direction = CircularScrollView.e_Direction.Vertical
        view.m_Row = 2
        view.addCellCallback = Factory
        view:Init()
        view:ShowList(10, false)
        second = view:GetCellObj(1).name
        ok, message = pcall(function() view:UpdateCell(0) end)
        view:ShowList(12, 25)
    )",
                  "script");
    EXPECT_EQ(Eval<std::string>("second"), "1");
    EXPECT_FALSE(Eval<bool>("ok"));
    EXPECT_NE(Eval<std::string>("message").find("UpdateCell"), std::string::npos);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 25);
    EXPECT_FLOAT_EQ(RectOf(view->GetCellObj(1))->anchoredPosition().x, 110) << "two per line";
}

TEST_F(ListErrors, AStretchedHorizontalGridFillsTheCrossAxisFromTheBottom) {
    BuildList(e_Direction::Horizontal, {300, 200}, {100, 50}, true);
    auto* view = AddView<UICircularScrollView>(e_Direction::Horizontal);
    view->m_Row = 2;
    view->Init();
    view->ShowList(10, false);
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 110 * 5 - 10);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 0);
    EXPECT_EQ(Bound(*view), "0,1,2,3,4,5") << "lines at x 0, 110, 220; 330 is past the far edge";
    RectTransform* first = RectOf(view->GetCellObj(0));
    RectTransform* second = RectOf(view->GetCellObj(1));
    // Across the line, two cells of 50 and a gap of 10 make 110, so the cells cover 0 to 50/110
    // and 60/110 to 1. Their height comes from these anchors, which is why the size delta's y is
    // 0.
    EXPECT_FLOAT_EQ(first->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(first->anchorMax().y, 50.0f / 110);
    EXPECT_FLOAT_EQ(second->anchorMin().y, 60.0f / 110);
    EXPECT_FLOAT_EQ(second->anchorMax().y, 1);
    EXPECT_FLOAT_EQ(RectOf(view->GetCellObj(2))->anchoredPosition().x, 110);
    EXPECT_EQ(RectOf(view->GetCellObj(2))->sizeDelta(), (Vector2{100, 0}));
}

TEST_F(ListErrors, ArrowsShowWhichWayTheListCanStillScroll) {
    // With a viewport of 345, a list of 100 lines can scroll 5990 - 345 = 5645.
    auto* view = ListWithArrows(e_Direction::Vertical, {400, 345}, {100, 50});
    EXPECT_FALSE(firstArrow->activeSelf());
    EXPECT_FALSE(endArrow->activeSelf());

    view->ShowList(6, false);  // 350 long: 5 past the viewport
    // An overflow of only 5 shows no arrow.
    EXPECT_FALSE(firstArrow->activeSelf());
    EXPECT_FALSE(endArrow->activeSelf());

    view->ShowList(100, false);  // at the top, normalised 1
    EXPECT_FALSE(firstArrow->activeSelf());
    EXPECT_TRUE(endArrow->activeSelf());
    ScrollTo({0, 3000});
    EXPECT_TRUE(firstArrow->activeSelf());
    EXPECT_TRUE(endArrow->activeSelf());
    ScrollTo({0, 5645});  // the end, normalised 0
    EXPECT_TRUE(firstArrow->activeSelf());
    EXPECT_FALSE(endArrow->activeSelf());
}

TEST_F(ListErrors, HorizontalArrowsPointTheWayTheListCanStillScroll) {
    // Same lengths as in the vertical case, with 50 wide cells every 60, but scrolling goes
    // towards negative x.
    auto* view = ListWithArrows(e_Direction::Horizontal, {345, 400}, {50, 100});
    view->ShowList(100, false);  // at the first cell, normalised 0: only onwards
    EXPECT_FALSE(firstArrow->activeSelf());
    EXPECT_TRUE(endArrow->activeSelf());
    ScrollTo({-3000, 0});
    EXPECT_TRUE(firstArrow->activeSelf());
    EXPECT_TRUE(endArrow->activeSelf());
    ScrollTo({-5645, 0});  // the last cell, normalised 1: only back
    EXPECT_TRUE(firstArrow->activeSelf());
    EXPECT_FALSE(endArrow->activeSelf());
}

}  // namespace

namespace {

// Whatever the jumps and scrolls, exactly the indices the reach test admits have objects.
TEST_F(ListErrors, TheBoundCellsAreExactlyTheOnesInReachAfterAnyMove) {
    // The steps are no multiples of the 60 or 110 between lines, so the stops fall at varying
    // distances from the line starts. Both runs begin with the content pulled back past its start.
    const struct {
        e_Direction dir;
        int row;
        float start, end, step;
    } lists[] = {
        {e_Direction::Vertical, 3, -200, 3400, 97},
        {e_Direction::Horizontal, 2, 200, -2300, -131},
    };
    for (const auto& l : lists) {
        const bool vertical = l.dir == e_Direction::Vertical;
        BuildList(l.dir, {300, 300}, {100, 50});
        auto* view = AddView<UICircularScrollView>(l.dir);
        view->m_Row = l.row;
        view->Init();
        view->ShowList(200, false);
        view->SetRowSpacing(500);  // only the next ShowList uses it
        Step();
        auto expected = [&](float at) {
            std::string out;
            const float stride = vertical ? 60.0f : 110.0f;
            for (int i = 0; i < 200; ++i) {
                const float line = static_cast<float>(i / l.row) * stride;
                // The near limit is the cell's length along the scroll axis, 50 or 100. The signs
                // differ because vertical lines lie at negative y and horizontal ones at positive
                // x.
                const bool in =
                    vertical ? (-line + at <= 50 && -line + at >= -300) : (line + at >= -100 && line + at <= 300);
                if (in) out += (out.empty() ? "" : ",") + std::to_string(i);
            }
            return out;
        };
        // The horizontal run counts down, so its end test is reversed.
        for (float at = l.start; vertical ? at <= l.end : at >= l.end; at += l.step) {
            ScrollTo(vertical ? Vector2{0, at} : Vector2{at, 0});
            ASSERT_EQ(Bound(*view), expected(at)) << "at " << at;
        }
        // A jump far back leaves nothing behind at the end.
        view->JumpPos(0, -1);
        // The vertical run last stopped at 3389, which shares no cell with position 0, so the
        // whole set has to be swapped within the JumpPos call.
        EXPECT_EQ(Bound(*view), expected(0));
    }
}

}  // namespace
