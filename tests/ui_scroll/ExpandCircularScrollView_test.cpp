/*
 * Checks the grouped, foldable scroll list: where headers and cells land, what is bound to the
 * script factory and in which order, and how folding, scrolling, jumping and showing again change
 * that. Tests set the view's options, call Start, show a string of counts such as 3|0|5, and
 * compare positions and sizes with the factory's log. Reading the log with Log() also empties it,
 * so a bare call discards earlier entries. Groups and cells count from 0 in the log and object
 * names but from 1 in the view's look-ups and jumps.
 */
#include "ScrollViewFixture.h"

#include "ui/scroll/ExpandCircularScrollView.h"
#include "ui/scroll/ScrollViewError.h"

using CircularScrollView::ExpandCircularScrollView;
using CircularScrollView::ScrollViewError;

namespace {

// A vertical group list: viewport 400 x 500, headers 400 x 40 with a background, cells
// 100 x 50 two to a line, 10 between lines and cells, 30 after a group's last line.
struct GroupList : kdvtest::ScrollViewFixture {
    ExpandCircularScrollView* view = nullptr;
    SceneObject* headerTemplate = nullptr;

    void SetUp() override {
        BuildList(e_Direction::Vertical, {400, 500}, {100, 50});
        RectTransform* header = MakeRect("Button", {400, 40}, content);
        // Anchors and pivot sit at the top left corner, so positions further down the list have
        // negative y values.
        header->SetAnchorMin({0, 1});
        header->SetAnchorMax({0, 1});
        header->SetPivot({0, 1});
        header->SetAnchoredPosition({0, 0});
        header->sceneObject()->AddComponent<platform::uikit::Button>();
        MakeRect("background", {400, 40}, header);
        headerTemplate = header->sceneObject();
        view = AddView<ExpandCircularScrollView>(e_Direction::Vertical, "GroupFactory");
        view->m_CellGameObject = cell;
        view->m_Row = 2;
        view->m_IsExpand = true;
    }
    // Kept apart from SetUp so that a test can change options such as m_StartOffset or
    // foldDefaultCount before Init runs.
    void Start() {
        view->Init();
        Step();
    }
    SceneObject* Header(int g) const { return view->expandInfos()[g].button.Get(); }
    float HeaderY(int g) const { return RectOf(Header(g))->anchoredPosition().y; }
    // Takes indices from 0 like the other helpers and adds 1 for GetCellObj. The cell must
    // currently be bound, since GetCellObj gives null otherwise.
    float CellY(int g, int j) const { return RectOf(view->GetCellObj(g + 1, j + 1))->anchoredPosition().y; }
    Vector2 Background(int g) const {
        return dynamic_cast<RectTransform*>(Header(g)->transform().Find("background"))->sizeDelta();
    }
    void Click(int g) { Header(g)->GetComponent<platform::uikit::Button>()->onClick.Invoke(); }
};

// Group 0 takes 40 for the header, two lines of 60 for its three cells and 30 at the end, 190 in
// all. The empty group takes 40 + 30 = 70, so header 2 sits at 260. Its first cell follows at 260
// + 40 + 10 = 310 and its fifth, on the third line, at 430.
TEST_F(GroupList, LaysOutHeadersAndCellsAndAsksTheFactoryOncePerHeader) {
    Start();
    view->ShowList_String("3|0|5");
    // Within a group the cells are bound before the header is reported, and an empty group still
    // reports its header.
    EXPECT_EQ(Log(),
              "C0.0=0-0,C0.1=0-1,C0.2=0-2,H0:true,H1:true,"
              "C2.0=2-0,C2.1=2-1,C2.2=2-2,C2.3=2-3,C2.4=2-4,H2:true");
    EXPECT_EQ(Made(), 3);
    EXPECT_EQ(Header(0), headerTemplate) << "the template serves as the first header";
    EXPECT_FLOAT_EQ(HeaderY(0), 0);
    EXPECT_FLOAT_EQ(HeaderY(1), -190);
    EXPECT_FLOAT_EQ(HeaderY(2), -260);
    EXPECT_FLOAT_EQ(CellY(0, 0), -50);
    EXPECT_FLOAT_EQ(RectOf(view->GetCellObj(1, 2))->anchoredPosition().x, 110);
    EXPECT_FLOAT_EQ(CellY(0, 2), -110);
    EXPECT_FLOAT_EQ(CellY(2, 4), -430);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 190 + 70 + 250);
    EXPECT_EQ(content->GetChild(0)->sceneObject(), Header(2)) << "headers are drawn beneath the cells";
}

TEST_F(GroupList, AHeaderClickFoldsTheGroupAndMovesTheOnesAfterIt) {
    Start();
    view->ShowList_String("3|0|5");
    Log();
    Click(0);
    EXPECT_EQ(Log(), "H0:false,F0:true,F0:true") << "the click reports the fold twice";
    EXPECT_EQ(view->GetCellObj(1, 1), nullptr);
    // A folded group keeps its header and the closing gap, 40 + 30 = 70, so everything behind it
    // moves up by the 120 of its two lines.
    EXPECT_FLOAT_EQ(HeaderY(1), -70);
    EXPECT_FLOAT_EQ(HeaderY(2), -140);
    EXPECT_FLOAT_EQ(CellY(2, 4), -310) << "moved, not bound again";
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 70 + 70 + 250);
    EXPECT_EQ(Background(0), (Vector2{400, 40}));

    view->OnClickExpand(0);
    EXPECT_EQ(Log(), "C0.0=0-0,C0.1=0-1,C0.2=0-2,H0:true,F0:false") << "scripts' toggle reports once";
    // The background grows to cover the open cells: its own 40 plus two lines of 60. Folding
    // brings it back to 40.
    EXPECT_EQ(Background(0), (Vector2{400, 160}));
    EXPECT_FLOAT_EQ(HeaderY(2), -260);

    view->OnClickExpand(1);
    view->OnClickExpand(1);
    EXPECT_EQ(Background(1), (Vector2{400, 40})) << "an empty group keeps the background's own size";
    Log();

    // FoldAll reports like a click, twice per group, and skips groups that are already folded, so
    // the second call leaves the log empty.
    view->FoldAll();
    EXPECT_EQ(Log(), "H0:false,F0:true,F0:true,H1:false,F1:true,F1:true,H2:false,F2:true,F2:true");
    view->FoldAll();
    EXPECT_EQ(Log(), "");
    view->UnfoldAll();
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 510);
}

TEST_F(GroupList, ShowingAgainKeepsFoldStatesForTheSameGroupCountAndReusesObjects) {
    Start();
    view->ShowList_String("3|0|5");
    view->OnClickExpand(0);
    const int children = ContentChildren();
    view->ShowList_String("3|0|5");
    // Group 0 stays folded although m_IsExpand is true, because the group count is still three.
    // The option decides the state only when the count differs, as with the two groups below.
    EXPECT_FALSE(view->expandInfos()[0].isExpand);
    EXPECT_TRUE(view->expandInfos()[2].isExpand);
    EXPECT_EQ(Made(), 6) << "tables are released and asked for again";
    EXPECT_EQ(ContentChildren(), children) << "headers and cells come from the pools";
    EXPECT_EQ(Header(0), headerTemplate);

    view->m_IsExpand = false;
    view->ShowList_String("1|2");
    EXPECT_FALSE(view->expandInfos()[0].isExpand);
    EXPECT_FALSE(view->expandInfos()[1].isExpand);
    // Three headers existed and two are in use, so one waits in the pool.
    EXPECT_EQ(view->pooledHeaderCount(), 1);

    view->ShowList_String("");
    EXPECT_TRUE(view->expandInfos().empty());
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 0);
    EXPECT_EQ(ActiveContentChildren(), 0);
}

// With foldDefaultCount at 4 a folded group keeps two lines open: 40 + 120 + 30 = 190 for each
// group, whether it holds one cell or six.
TEST_F(GroupList, FoldedGroupsReserveTheLinesOfTheirDefaultCount) {
    view->m_IsExpand = false;
    view->foldDefaultCount = 4;
    Start();
    view->ShowList_String("1|6");
    EXPECT_NE(view->GetCellObj(1, 1), nullptr);
    EXPECT_NE(view->GetCellObj(2, 4), nullptr);
    EXPECT_EQ(view->GetCellObj(2, 5), nullptr) << "a folded group shows foldDefaultCount cells";
    EXPECT_FLOAT_EQ(HeaderY(1), -190) << "one cell still takes two lines";
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 190 + 190);
}

TEST_F(GroupList, TheStartOffsetStaysAfterAFold) {
    view->m_StartOffset = 40;
    Start();
    view->ShowList_String("2|2");
    EXPECT_FLOAT_EQ(HeaderY(0), -40);
    view->OnClickExpand(0);
    // The 40 of the offset comes first, then the folded group's 40 + 30. If folding left the
    // offset out, header 1 would jump up to -70.
    EXPECT_FLOAT_EQ(HeaderY(1), -(40 + 40 + 30));
}

TEST_F(GroupList, TheContentHoldsTheStartOffsetSoTheLastCellEndsInside) {
    view->m_StartOffset = 40;
    Start();
    view->ShowList_String("2|2");
    // Headers 40, one line of 60 and 30 after each group, behind the 40 of the offset.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 40 + 2 * (40 + 60 + 30));
    // CellY is negative and gives the cell's top edge, so flipping the sign and adding the cell
    // height of 50 gives its lower edge: 270, inside a content of 300.
    const float lastCellEnd = -CellY(1, 1) + 50;
    EXPECT_FLOAT_EQ(lastCellEnd, 40 + (40 + 60 + 30) + 40 + 10 + 50);
    EXPECT_LE(lastCellEnd, content->sizeDelta().y);
    view->OnClickExpand(1);  // folding recomputes the size with the offset too
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 40 + (40 + 60 + 30) + (40 + 30));
}

TEST_F(GroupList, ScrollingBindsTheGroupCellsThatComeIntoReach) {
    Start();
    view->ShowList_String("40");  // 20 lines: cells at 50, 110, ... 1190
    EXPECT_EQ(view->GetCellObj(1, 17), nullptr) << "line 8 starts 530 down";
    Log();
    ScrollTo({0, 300});
    EXPECT_EQ(view->GetCellObj(1, 1), nullptr);
    EXPECT_NE(view->GetCellObj(1, 17), nullptr);
    EXPECT_EQ(Log(),
              "C0.16=0-16,C0.17=0-17,C0.18=0-18,C0.19=0-19,C0.20=0-20,"
              "C0.21=0-21,C0.22=0-22,C0.23=0-23,C0.24=0-24,C0.25=0-25");
    EXPECT_EQ(Made(), 1);
}

TEST_F(GroupList, JumpsAndLookUpsCountGroupsAndCellsFromOne) {
    Start();
    view->ShowList_String("3|0|5");
    view->JumpIndex(3, 5, -1);
    // The content is 510 long and the viewport 500, which leaves 10 to scroll, however far down
    // the wanted cell lies.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 10) << "limited to the content's end";
    content->SetAnchoredPosition({0, 0});
    view->JumpIndex(9, 9, -1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 10) << "limited to the last group and cell";
    // Indices that are too large are brought back to the last group and cell, but 0 is refused, as
    // is a group with no cell to jump to.
    EXPECT_THROW(view->JumpIndex(0, 1, -1), ScrollViewError);
    EXPECT_THROW(view->JumpIndex(1, 0, -1), ScrollViewError);
    EXPECT_THROW(view->JumpIndex(2, 1, -1), ScrollViewError) << "a group without cells";

    EXPECT_EQ(view->GetCellObj(1, 1)->name(), "0-0");
    // Look-ups are more lenient than the script errors around them: a group or cell past the end
    // gives null, and an index of 0 throws.
    EXPECT_EQ(view->GetCellObj(4, 1), nullptr);
    EXPECT_EQ(view->GetCellObj(1, 9), nullptr);
    EXPECT_THROW(view->GetCellObj(0, 1), ScrollViewError);
}

TEST_F(GroupList, ACountThatIsNotANumberIsAnErrorAndChangesNothing) {
    Start();
    view->ShowList_String("3|0|5");
    Log();
    // The first count is valid here and the second is not. The whole string has to be read before
    // the list is touched, or group 0 would already have been rebuilt when the error is thrown.
    EXPECT_THROW(view->ShowList_String("3|x"), ScrollViewError);
    EXPECT_THROW(view->ShowList_String("3||1"), ScrollViewError);
    EXPECT_EQ(view->expandInfos().size(), 3u);
    EXPECT_NE(view->GetCellObj(3, 5), nullptr);
    EXPECT_EQ(Log(), "");

    env->SetGlobal("view", view);
    // Through the script binding the error must arrive as a Lua error that pcall can catch. A
    // negative count is refused in the same way.
    env->DoString("ok = pcall(function() view:ShowList_String('1|-2') end)", "script");
    EXPECT_FALSE(Eval<bool>("ok"));
}

}  // namespace
