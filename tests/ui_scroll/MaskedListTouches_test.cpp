// A recycling list keeps cells active one cell length beyond its viewport; with the
// viewport clipped, touches there reach none of them.
#include "ScrollViewFixture.h"

#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/RectMask2D.h"
#include "ui/tools/UITools.h"

using CircularScrollView::UICircularScrollView;
using KDV::UI::UITools;

namespace {

// A vertical list on a 1000 x 1000 screen-overlay canvas: viewport 400 x 300 at the centre
// (screen x 300..700, y 350..650), cells 100 x 50 with a button each.
struct MaskedList : kdvtest::ScrollViewFixture {
    UICircularScrollView* view = nullptr;
    platform::uikit::EventSystem* events = nullptr;

    void Build(bool clipped, bool byMask = false) {
        fx.engine->screen().SetSize(1000, 1000);
        SceneObject* canvasObj = SceneObject::Create("Canvas");
        canvasObj->AddComponent<platform::uikit::Canvas>();
        canvasObj->AddComponent<platform::uikit::GraphicRaycaster>();
        events = SceneObject::Create("EventSystem")->AddComponent<platform::uikit::EventSystem>();
        BuildList(e_Direction::Vertical, {400, 300}, {100, 50});
        root->transform().SetParent(&canvasObj->transform(), false);
        if (clipped && byMask) {
            root->AddComponent<platform::uikit::Image>();
            root->AddComponent<platform::uikit::Mask>()->showMaskGraphic = false;
        } else if (clipped) {
            root->AddComponent<platform::uikit::RectMask2D>();
        }
        cell->AddComponent<platform::uikit::Image>();
        cell->AddComponent<platform::uikit::Button>();
        view = AddView<UICircularScrollView>(e_Direction::Vertical);
        view->Init();
        Step();
        view->ShowList(100, false);
        // Cell 2 now starts 5 above the viewport's top edge: screen y 605..655.
        ScrollTo({0, 125});
    }
    std::string TopHit(Vector2 screen) {
        platform::uikit::PointerEventData data;
        data.position = screen;
        std::vector<platform::uikit::RaycastResult> hits;
        events->RaycastAll(data, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    bool PointerOverInterface(Vector2 screen) {
        fx.engine->input().mousePosition = screen;
        return UITools::IsPointerOverUIObject(false);
    }
};

TEST_F(MaskedList, TheCellKeptActiveAboveTheViewportTakesTouchesOnlyWithoutAClip) {
    Build(false);
    ASSERT_NE(view->GetCellObj(2), nullptr);
    ASSERT_TRUE(view->GetCellObj(2)->activeInHierarchy());
    EXPECT_EQ(TopHit({350, 653}), "2");
    EXPECT_TRUE(PointerOverInterface({350, 653}));
}

TEST_F(MaskedList, ATouchJustOutsideAClippedListHitsNothing) {
    for (const bool byMask : {false, true}) {
        SCOPED_TRACE(byMask ? "Mask" : "RectMask2D");
        Build(true, byMask);
        ASSERT_NE(view->GetCellObj(2), nullptr);
        ASSERT_TRUE(view->GetCellObj(2)->activeInHierarchy());
        EXPECT_EQ(TopHit({350, 653}), "");
        EXPECT_FALSE(PointerOverInterface({350, 653}));
        // The same cell inside the viewport still takes its touches.
        EXPECT_EQ(TopHit({350, 640}), "2");
        EXPECT_TRUE(PointerOverInterface({350, 640}));
        SceneObject::Destroy(root->transform().parent()->sceneObject());
        SceneObject::Destroy(events->sceneObject());
        Step();
    }
}

}  // namespace
