/*
 * Checks that Mask and RectMask2D limit both the clip rectangle of the graphics below them and the
 * objects a pointer can hit. Tests add a clip to the fixture's viewport and cells to its content,
 * then step a frame to bring the layout up to date. After that they ask Hits what lies under a
 * screen point, or read a graphic's clip rectangle, given in screen pixels as x, y, width and
 * height. The last test covers copying clips and building one from a template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/RectMask2D.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UikitComponents.h"
#include "platform/uikit/UikitCopies.h"

using namespace uitest;

namespace {

enum class ClipKind { None, Mask, RectMask2D };

// A list as the panels lay it out: a 300 x 200 viewport at the screen's centre (screen x
// 350..650, y 400..600) holding a content with cells; the recycling views keep cells active
// one cell length beyond the viewport's edges.
class ClippingTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        f.engine->screen().SetSize(1000, 1000);
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        BuildList();
    }
    void BuildList() {
        // The step lets the old canvas go before a new one is made; otherwise its cells could
        // still answer the raycasts. On the first call, from SetUp, there is none.
        if (canvas) {
            SceneObject::Destroy(canvas->sceneObject());
            f.Step();
        }
        canvas = MakeOverlayCanvas();
        viewport = Box("Viewport", canvas->rectTransform(), {0, 0}, {300, 200});
        viewport->sceneObject()->AddComponent<Image>();  // the list's own backdrop
        viewport->sceneObject()->AddComponent<ScrollRect>();
        // 600 high against a viewport of 200, both centred: the content spans screen y 200 to 800,
        // beyond both edges.
        content = Box("Content", viewport, {0, 0}, {300, 600});
        f.Step();
    }
    void Clip(ClipKind kind) {
        if (kind == ClipKind::Mask) viewport->sceneObject()->AddComponent<Mask>()->showMaskGraphic = false;
        if (kind == ClipKind::RectMask2D) viewport->sceneObject()->AddComponent<RectMask2D>();
    }
    // A cell image centred at a screen point.
    Image* Cell(const std::string& name, Vector2 screenCentre, Vector2 size, Transform* parent = nullptr) {
        // Box positions count from the parent's centre, and (500, 500) is the screen's centre. The
        // subtraction is right just for a parent centred on the screen, as content is.
        auto* rt = Box(name, parent ? parent : content, screenCentre - Vector2{500, 500}, size);
        return rt->sceneObject()->AddComponent<Image>();
    }
    std::string Hits(Vector2 p) {
        PointerEventData data;
        data.position = p;
        std::vector<RaycastResult> hits;
        events->RaycastAll(data, hits);
        std::string out;
        for (const auto& h : hits) out += (out.empty() ? "" : ",") + h.gameObject->name();
        return out;
    }
};

TEST_F(ClippingTest, APointOutsideTheClipReachesNothingInsideIt) {
    struct Case {
        ClipKind kind;
        Vector2 point;
        std::string hits;
    };
    // y 640 is in Above alone, 615 in Edge alone, since the viewport ends at 600, and 580 in both
    // Edge and the viewport. The points at 601 and 599 sit on either side of the top edge.
    const std::vector<Case> cases = {
        // Without a clip the cells beyond the viewport take the touches.
        {ClipKind::None, {500, 640}, "Above"},
        {ClipKind::None, {500, 615}, "Edge"},
        {ClipKind::None, {500, 580}, "Edge,Viewport"},
        // With either clip only what lies inside the viewport is hit.
        {ClipKind::Mask, {500, 640}, ""},
        {ClipKind::Mask, {500, 615}, ""},
        {ClipKind::Mask, {500, 580}, "Edge,Viewport"},
        {ClipKind::Mask, {660, 500}, ""},
        {ClipKind::RectMask2D, {500, 640}, ""},
        {ClipKind::RectMask2D, {500, 601}, ""},
        {ClipKind::RectMask2D, {500, 599}, "Edge,Viewport"},
        {ClipKind::RectMask2D, {345, 500}, ""},
    };
    for (const auto& c : cases) {
        BuildList();  // a fresh list for each case
        Clip(c.kind);
        Cell("Above", {500, 650}, {300, 60});  // wholly beyond the top edge (620..680)
        Cell("Edge", {500, 590}, {300, 60});   // straddles it (560..620)
        f.Step();
        EXPECT_EQ(Hits(c.point), c.hits) << static_cast<int>(c.kind) << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(ClippingTest, ADisabledClipNoLongerFilters) {
    Clip(ClipKind::RectMask2D);
    Cell("Above", {500, 640}, {300, 60});
    f.Step();
    EXPECT_EQ(Hits({500, 640}), "");
    // No Step follows: the switched-off clip must stop filtering at once.
    viewport->sceneObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(Hits({500, 640}), "Above");
}

TEST_F(ClippingTest, PaddingShrinksTheClipsHitAreaAndRectangle) {
    auto* clip = viewport->sceneObject()->AddComponent<RectMask2D>();
    clip->padding = {10, 20, 30, 40};  // left, bottom, right, top
    Image* inside = Cell("Inside", {500, 500}, {300, 200});
    f.Step();
    // Left 350 + 10 = 360, bottom 400 + 20 = 420, width 300 - 10 - 30 = 260, height 200 - 20 - 40
    // = 140. The area therefore ends at x 620 and y 560.
    EXPECT_EQ(clip->area(), (Rect{360, 420, 260, 140}));
    // x 355 lies in the padding strip. Even the viewport's own image is not hit there, so a clip
    // filters its own object too.
    EXPECT_EQ(Hits({355, 500}), "");
    EXPECT_EQ(Hits({365, 500}), "Inside,Viewport");
    EXPECT_EQ(Hits({500, 565}), "");
    EXPECT_EQ(Hits({500, 415}), "");
    ASSERT_TRUE(inside->clipRect());
    EXPECT_EQ(*inside->clipRect(), (Rect{360, 420, 260, 140}));
}

TEST_F(ClippingTest, ContentsTakeTheOverlapOfEveryClipAboveThem) {
    auto* outer = viewport->sceneObject()->AddComponent<RectMask2D>();
    RectTransform* inner = Box("Inner", content, {100, 50}, {200, 200});  // screen 500..700, 450..650
    auto* innerMask = inner->sceneObject()->AddComponent<Mask>();
    Image* innerGraphic = inner->sceneObject()->AddComponent<Image>();
    Image* deep = Box("Deep", inner, {0, 0}, {150, 100})->sceneObject()->AddComponent<Image>();  // 525..675, 500..600
    Image* away = Cell("Away", {500, 900}, {300, 60});
    Image* straight = Cell("Straight", {500, 500}, {50, 50});
    straight->maskable = false;
    f.Step();

    EXPECT_EQ(outer->clipRect(), (Rect{350, 400, 300, 200}));
    EXPECT_EQ(innerMask->area(), (Rect{500, 450, 200, 200}));
    // The viewport, 350..650 × 400..600, and Inner, 500..700 × 450..650, overlap in 500..650 ×
    // 450..600. area() is the mask's own rectangle, clipRect() the part left by the clips above
    // it.
    EXPECT_EQ(innerMask->clipRect(), (Rect{500, 450, 150, 150}));
    ASSERT_TRUE(deep->clipRect());
    EXPECT_EQ(*deep->clipRect(), (Rect{500, 450, 150, 150}));
    // A mask's own graphic shapes the area; only the clips above it cut it.
    ASSERT_TRUE(innerGraphic->clipRect());
    EXPECT_EQ(*innerGraphic->clipRect(), (Rect{350, 400, 300, 200}));
    EXPECT_FALSE(deep->culled());
    // Away spans y 870 to 930, entirely outside the clip, and counts as culled. Deep sticks out on
    // the right but still overlaps it.
    EXPECT_TRUE(away->culled());
    // maskable = false takes a graphic out of clipping, although it lies under the same viewport.
    EXPECT_FALSE(straight->clipRect());

    // Inside the cell and the inner mask but outside the outer clip: nothing.
    EXPECT_EQ(Hits({660, 550}), "");
    EXPECT_EQ(Hits({640, 550}), "Deep,Inner,Viewport");

    innerMask->SetEnabled(false);
    // With the inner mask off the outer clip alone is left, again without a Step.
    EXPECT_EQ(*deep->clipRect(), (Rect{350, 400, 300, 200}));
    viewport->sceneObject()->SetActive(false);
    EXPECT_FALSE(deep->clipRect()) << "an inactive clip cuts nothing";
}

TEST_F(ClippingTest, TemplatesAndCopiesKeepTheClipsPadding) {
    RegisterUikitCopies();
    auto* clip = viewport->sceneObject()->AddComponent<RectMask2D>();
    // Four different numbers, so a lost or swapped side would show.
    clip->padding = {1, 2, 3, 4};
    // This mask sits on a child, so the copy must carry components below the root as well.
    auto* mask = content->sceneObject()->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    SceneObject* copy = ObjectCopy::Instantiate(*viewport->sceneObject());
    ASSERT_NE(copy->GetComponent<RectMask2D>(), nullptr);
    EXPECT_EQ(copy->GetComponent<RectMask2D>()->padding, (Vector4{1, 2, 3, 4}));
    auto* copiedMask = copy->transform().Find("Content")->sceneObject()->GetComponent<Mask>();
    ASSERT_NE(copiedMask, nullptr);
    EXPECT_FALSE(copiedMask->showMaskGraphic);

    UikitComponents::Register();
    // The template names the component by its type and gives padding as an array in the order
    // left, bottom, right, top.
    auto tpl = platform::engine::Template::Parse(
        R"({"name": "List", "components": [{"type": "RectMask2D", "fields": {"padding": [5, 6, 7, 8]}}]})", "List");
    ASSERT_TRUE(tpl);
    SceneObject* list = tpl->Instantiate();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetComponent<RectMask2D>(), nullptr);
    EXPECT_EQ(list->GetComponent<RectMask2D>()->padding, (Vector4{5, 6, 7, 8}));
}

}  // namespace
