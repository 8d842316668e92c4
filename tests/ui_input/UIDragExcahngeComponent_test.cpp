/*
 * Drags elements of a four-cell layout group and checks the child order, the floating copy and the
 * panel order that result. Each test calls Build, then plays a whole gesture with Drag or sends
 * its parts one by one, and Order reads back the cells. Exchanges move the cells, not the
 * elements, so elems and drags keep their numbers while the places change. The distance dragged is
 * divided by cell size plus spacing, here 110, and rounded to whole places.
 */
#include <string>
#include <vector>

#include "UiInputFixture.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "ui/input/UIDragExcahngeComponent.h"
#include "ui/input/UIInputComponentTypes.h"

using namespace uiinput;
using KDV::UI::UIDragExcahngeComponent;

namespace {

// Four 100-unit cells 10 apart in a row (or a column), each holding a draggable element.
struct DragExchangeTest : UiInputFixture {
    RectTransform* groupRect = nullptr;
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    std::vector<SceneObject*> elems;
    std::vector<UIDragExcahngeComponent*> drags;

    // Build is left to the tests because one of them has to set up UIGlobal first.
    void SetUp() override { UIInputComponentTypes::Register(); }

    void Build(bool vertical = false) {
        // 430 is four cells of 100 plus three gaps of 10, so the cells fill the group exactly.
        groupRect = Rect("group", {500, 500}, vertical ? Vector2{100, 430} : Vector2{430, 100});
        if (vertical) group = groupRect->sceneObject()->AddComponent<VerticalLayoutGroup>();
        else group = groupRect->sceneObject()->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
        for (int i = 0; i < 4; ++i) {
            auto* cell = Rect("cell" + std::to_string(i), {0, 0}, {100, 100}, groupRect);
            auto* elem = Rect("elem" + std::to_string(i), {0, 0}, {100, 100}, cell);
            elem->sceneObject()->AddComponent<Image>();
            auto* drag = elem->sceneObject()->AddComponent<UIDragExcahngeComponent>();
            drag->layoutGroup = group;
            drag->layoutElement = cell;
            elems.push_back(elem->sceneObject());
            drags.push_back(drag);
        }
        // Lets the components fill cellRect and screenScale and the layout place the cells before
        // positions are read.
        Step(2);
    }
    Vector2 ScreenOf(SceneObject* obj) const {
        const Vector3 p = obj->transform().position();
        return {p.x, p.y};
    }
    // Moves in two halves, so the pointer travels through a midpoint before the full offset. The
    // closing Step lets the layout settle, since the next call reads the element's new position.
    void Drag(int element, Vector2 offset) {
        const Vector2 start = ScreenOf(elems[element]);
        Down(start);
        MoveTo(start + offset * 0.5f);
        MoveTo(start + offset);
        Up(start + offset);
        Step();
    }
    // Joins the last character of each cell's name, so 0213 means that cells 1 and 2 have changed
    // places.
    std::string Order() const {
        std::string out;
        for (int i = 0; i < groupRect->childCount(); ++i) out += groupRect->GetChild(i)->sceneObject()->name().back();
        return out;
    }
};

TEST_F(DragExchangeTest, MoreThanHalfACellStepMovesTheCellOnePlace) {
    Build();
    EXPECT_EQ(drags[1]->cellRect, Vector2(100, 100));
    // 56 of 110 units is 0.51 of a place and rounds to one; the 54 tried next is 0.49 and rounds
    // to none.
    Drag(1, {56, 0});
    EXPECT_EQ(Order(), "0213");
    Drag(1, {54, 0});
    EXPECT_EQ(Order(), "0213");
    Drag(1, {-56, 0});
    EXPECT_EQ(Order(), "0123");
}

TEST_F(DragExchangeTest, ALongDragSwapsTwoCellsAndLeavesTheOthers) {
    Build();
    Drag(0, {300, 0});  // 2.7 steps: position 3
    // Cells 0 and 3 trade places; moving cell 0 along the row instead would give 1230.
    EXPECT_EQ(Order(), "3120");
}

TEST_F(DragExchangeTest, DropsBeyondEitherEndChangeNothing) {
    Build();
    Drag(0, {-56, 0});  // target -1
    EXPECT_EQ(Order(), "0123");
    Drag(3, {56, 0});  // target 4, past the last child
    EXPECT_EQ(Order(), "0123");
    // About 8.2 places to the left of position 3, so the target is below 0 again; it is not
    // clamped to the first cell.
    Drag(3, {-900, 300});
    EXPECT_EQ(Order(), "0123");
}

TEST_F(DragExchangeTest, ALockedPositionNeverTakesPartInAnExchange) {
    Build();
    // Each component keeps its own list, so the lock is set on all four.
    for (auto* d : drags) d->SetLockedIndices({0});
    // Position 0 is the target here and the source in the next drag; both are refused.
    Drag(1, {-56, 0});
    EXPECT_EQ(Order(), "0123");
    Drag(0, {56, 0});
    EXPECT_EQ(Order(), "0123");
    Drag(1, {56, 0});
    EXPECT_EQ(Order(), "0213");
    drags[1]->ExchangeLayoutGroupIndex(0, 3);
    EXPECT_EQ(Order(), "0213");
    drags[1]->ExchangeLayoutGroupIndex(1, 7);  // outside the group: nothing
    drags[1]->ExchangeLayoutGroupIndex(-1, 2);
    EXPECT_EQ(Order(), "0213");
}

TEST_F(DragExchangeTest, AVerticalGroupCountsDownwardDragsTowardsHigherPositions) {
    Build(true);
    // Screen y grows upwards, so a drag down has a negative offset and must raise the index.
    Drag(0, {0, -56});
    EXPECT_EQ(Order(), "1023");
    Drag(0, {0, 56});
    EXPECT_EQ(Order(), "0123");
}

TEST_F(DragExchangeTest, TheCopyFollowsInInterfaceUnitsAboveEverythingWhileTheElementIsHidden) {
    // An interface root twice the screen's size: one pixel is two interface units.
    auto* rootObj = SceneObject::Create("UIGlobal");
    auto* root = rootObj->AddComponent<UIGlobal>();
    auto* rootRect = Rect("FullScreen", {500, 500}, {2000, 2000});
    // Set before Build, whose frames let the components work out screenScale: 2000 interface units
    // over 1000 pixels gives 2.
    root->canvasRectTransform = rootRect;
    Build();
    EXPECT_EQ(drags[1]->screenScale, Vector2(2, 2));
    auto* manager = KDV::UI::UIManager::Instance();
    const int before = manager->GetCurOrder();

    const Vector2 start = ScreenOf(elems[1]);
    Down(start);
    MoveTo(start + Vector2{14, 3});
    EXPECT_EQ(manager->GetCurOrder(), before + manager->additiveOrderNum);
    EXPECT_TRUE(drags[1]->IsDragging());
    RectTransform* copy = drags[1]->copyTransform.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), elems[1]->transform().parent());
    auto* copyCanvas = copy->sceneObject()->GetComponent<Canvas>();
    ASSERT_NE(copyCanvas, nullptr);
    EXPECT_TRUE(copyCanvas->overrideSorting());
    EXPECT_EQ(copyCanvas->sortingOrder(), manager->GetCurOrder());
    EXPECT_EQ(copy->anchoredPosition(), Vector2(28, 6));
    EXPECT_EQ(drags[1]->canvasGroup->alpha(), 0);

    MoveTo(start + Vector2{28, 0});
    Up(start + Vector2{28, 0});  // 56 units
    Step();
    EXPECT_FALSE(drags[1]->IsDragging());
    EXPECT_FALSE(drags[1]->copyTransform);
    EXPECT_EQ(drags[1]->canvasGroup->alpha(), 1);
    EXPECT_EQ(Order(), "0213");

    EXPECT_EQ(manager->GetCurOrder(), before) << "the drag's step is given back";

    // So any number of drags leaves the panels' order where it was.
    for (int i = 0; i < 3; ++i) Drag(1, {5, 10});
    EXPECT_EQ(manager->GetCurOrder(), before);
    // A begin without an end takes one step only, given back at the end.
    PointerEventData e;
    drags[2]->OnBeginDrag(e);
    drags[2]->OnBeginDrag(e);
    EXPECT_EQ(manager->GetCurOrder(), before + manager->additiveOrderNum);
    drags[2]->OnEndDrag(e);
    EXPECT_EQ(manager->GetCurOrder(), before);
}

TEST_F(DragExchangeTest, DisablingMidDragRemovesTheCopyShowsTheElementAndExchangesNothing) {
    Build();
    const Vector2 start = ScreenOf(elems[1]);
    Down(start);
    MoveTo(start + Vector2{30, 0});
    // A Ref turns empty when its object is destroyed, so it can show later that the copy is gone.
    Ref<RectTransform> copy = drags[1]->copyTransform;
    ASSERT_TRUE(copy);
    // 120 units is 1.09 places, enough for an exchange had the drag ended normally.
    MoveTo(start + Vector2{120, 0});
    elems[1]->SetActive(false);
    EXPECT_FALSE(drags[1]->IsDragging());
    EXPECT_EQ(drags[1]->canvasGroup->alpha(), 1);
    Up(start + Vector2{120, 0});
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Order(), "0123");
}

TEST_F(DragExchangeTest, ASecondBeginWithoutAnEndLeavesOneCopy) {
    Build();
    PointerEventData e;
    drags[2]->OnBeginDrag(e);
    Ref<RectTransform> first = drags[2]->copyTransform;
    drags[2]->OnBeginDrag(e);
    Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(drags[2]->copyTransform);
    EXPECT_EQ(elems[2]->transform().parent()->childCount(), 2);  // the element and one copy
    drags[2]->OnEndDrag(e);
    Step();
    EXPECT_EQ(elems[2]->transform().parent()->childCount(), 1);
    EXPECT_EQ(Order(), "0123");
}

TEST_F(DragExchangeTest, IndexOfAnObjectOutsideTheGroupIsMinusOne) {
    Build();
    EXPECT_EQ(drags[0]->GetIndex(groupRect->GetChild(2)->sceneObject()), 2);
    EXPECT_EQ(drags[0]->GetIndex(groupRect->GetChild(0)->sceneObject()), 0);
    // Only direct children of the group count; the element sits one level lower, inside its cell.
    EXPECT_EQ(drags[0]->GetIndex(elems[2]), -1);
    EXPECT_EQ(drags[0]->GetIndex(nullptr), -1);
}

TEST_F(DragExchangeTest, WithoutACellSizeThereIsNoExchange) {
    Build();
    // Overwritten after Build, which fills it. With no spacing either, a place is 0 units wide and
    // there is nothing to divide the distance by.
    drags[1]->cellRect = {0, 0};
    group->spacing = 0;
    Drag(1, {56, 0});
    EXPECT_EQ(Order(), "0123");
}

}  // namespace
