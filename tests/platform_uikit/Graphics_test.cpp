/*
 * Checks what toolkit graphics draw and where layout puts rects, by reading vertices, rects and a
 * printed tree instead of pixels. The tests hang objects under one overlay canvas, change a
 * property and read the result. Vertices and text measures are read right after a setter with no
 * frame stepped, while the layout test first steps a frame or forces a rebuild. Expected vertex
 * positions are relative to the centre pivot, so an image 100 wide runs from -50 to 50.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GridLayoutGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/MeshModifier.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/UiTreePrinter.h"
#include "platform/uikit/UikitComponents.h"
#include "platform/uikit/VertexHelper.h"

using namespace uitest;

namespace {

// Moves every vertex up by 5 units (a shadow-like effect).
struct Lift : MeshModifier {
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            // auto makes v a copy, so the raised position reaches the mesh only when SetVertex
            // writes it back.
            auto v = vh.GetVertex(i);
            v.position.y += 5;
            vh.SetVertex(i, v);
        }
    }
};

class GraphicsTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    // Declared after f, because members are built in order and the engine fixture must exist
    // before a scene object is created.
    Canvas* canvas = MakeOverlayCanvas();
};

TEST_F(GraphicsTest, QuadsAreSixVerticesAndModifiersChangeThem) {
    auto* rt = Box("img", canvas->rectTransform(), {0, 0}, {100, 50});
    auto* image = rt->sceneObject()->AddComponent<Image>();
    // Six vertices are the two triangles of one quad. Below, index 0 is read for the left edge and
    // index 2 for the top and right edges.
    ASSERT_EQ(image->vertices().size(), 6u);
    EXPECT_NEAR(image->vertices()[0].position.x, -50, 1e-4);
    EXPECT_NEAR(image->vertices()[2].position.y, 25, 1e-4);
    rt->sceneObject()->AddComponent<Lift>();
    // The mesh is marked dirty after the modifier is added; the next read then gives the old top
    // of 25 plus 5.
    image->SetVerticesDirty();
    EXPECT_NEAR(image->vertices()[2].position.y, 30, 1e-4);
    rt->SetSizeDelta({200, 50});  // a resize rebuilds
    EXPECT_NEAR(image->vertices()[2].position.x, 100, 1e-4);
}

TEST_F(GraphicsTest, FillAmountIsClampedAndCutsTheQuad) {
    auto* image = Box("bar", canvas->rectTransform(), {0, 0}, {200, 20})->sceneObject()->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    // right is the expected x of the right edge. The bar runs from -100 to 100, so a fill of 0.25
    // covers 50 units and ends at -50, and 1.7 is clamped to 1 and ends at 100. -0.5 is clamped to
    // 0 and draws nothing, so its right value is not read.
    const struct {
        float set, amount, right;
        size_t verts;
    } cases[] = {{-0.5f, 0, 0, 0}, {0.25f, 0.25f, -50, 6}, {1.7f, 1, 100, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.amount);
        ASSERT_EQ(image->vertices().size(), c.verts);
        if (c.verts) {
            EXPECT_NEAR(image->vertices()[2].position.x, c.right, 1e-4);
        }
    }
    // With origin 1 the quarter, 50 of 200 units, lies against the right edge and its left side is
    // at 50.
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    EXPECT_NEAR(image->vertices()[0].position.x, 50, 1e-4);  // filled from the right
}

TEST_F(GraphicsTest, TextLaysOutFixedAdvanceGlyphsWithoutTags) {
    auto* rt = Box("label", canvas->rectTransform(), {0, 0}, {100, 100});
    auto* text = rt->sceneObject()->AddComponent<Text>();
    text->SetFontSize(20);  // 10 units per character, 24 per line
    text->SetText("<color=#ff0000>ab c</color>\nde");
    EXPECT_EQ(text->VisibleCharacters(), U"ab c\nde");
    // The longest line, "ab c", has 4 characters of 10 units. The height is two lines of 24.
    EXPECT_NEAR(text->preferredWidth(), 40, 1e-4);
    EXPECT_NEAR(text->preferredHeight(), 48, 1e-4);
    EXPECT_EQ(text->vertices().size(), 5u * 6u);             // the space draws nothing
    EXPECT_NEAR(text->vertices()[0].position.x, -50, 1e-4);  // upper-left alignment
    EXPECT_NEAR(text->vertices()[1].position.y, 50, 1e-4);
    text->SetText("abcdefghijklmno");  // 15 characters in a 100-unit line: wraps at 10
    EXPECT_EQ(text->Lines().size(), 2u);
    // With rich text off, a tag is ordinary text and stays visible.
    text->SetSupportRichText(false);
    text->SetText("<b>");
    EXPECT_EQ(text->VisibleCharacters(), U"<b>");
}

TEST_F(GraphicsTest, LayoutGroupsPlaceChildrenInTheCanvasUpdate) {
    auto* column = Box("column", canvas->rectTransform(), {0, 0}, {100, 300});
    auto* group = column->sceneObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, so rows start 10 from the left and 20 below the top.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    // Keeps spare column height out of the rows, so they step by their own 40 plus the spacing of
    // 5.
    group->childForceExpandHeight = false;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = Box("row" + std::to_string(i), column, {0, 0}, {50, 40});
    f.Step();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto corners = rows[i]->GetWorldCorners();
        const float columnTop = column->GetWorldCorners()[1].y;
        // The row tops lie 20, 65 and 110 below the column top.
        EXPECT_NEAR(columnTop - corners[1].y, 20 + i * 45, 1e-3);
        EXPECT_NEAR(corners[0].x - column->GetWorldCorners()[0].x, 10, 1e-3);
    }
    EXPECT_NEAR(group->preferredHeight(), 20 + 3 * 40 + 2 * 5, 1e-4);

    auto* gridRect = Box("grid", canvas->rectTransform(), {0, 0}, {230, 500});
    auto* grid = gridRect->sceneObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    for (int i = 0; i < 5; ++i) Box("cell" + std::to_string(i), gridRect, {0, 0}, {1, 1});
    // Lays the grid out at once, without a frame. Two cells and a gap need 210 of the 230 units
    // and three would need 320, hence two columns.
    LayoutGroup::ForceRebuildLayoutImmediate(gridRect);
    EXPECT_EQ(grid->ColumnCount(), 2);
    // Child 4 is alone in the third row: two steps of 50 + 10 put it 120 down. Its own 1 x 1 size
    // gives way to cellSize.
    auto* last = dynamic_cast<RectTransform*>(gridRect->GetChild(4));
    EXPECT_NEAR(last->rect().width, 100, 1e-4);
    EXPECT_NEAR(gridRect->GetWorldCorners()[1].y - last->GetWorldCorners()[1].y, 120, 1e-3);  // third row
}

TEST_F(GraphicsTest, TemplatesHoldToolkitComponentsAndTheTreePrinterShowsThem) {
    UikitComponents::Register();
    const char* json = R"({
      "name": "Box",
      "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}},
                     {"type": "CanvasGroup", "fields": {"alpha": 0.5}}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]}},
                                          {"type": "Text", "fields": {"text": "Hello", "fontSize": 20, "alignment": "MiddleCenter"}}]},
        {"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}}]},
        {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button", "fields": {"targetGraphic": {"ref": "Ok", "component": "Image"}}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Text", "fields": {"text": "no"}}]}
      ]})";
    auto tpl = Template::Parse(json, "Box");
    ASSERT_TRUE(tpl);
    SceneObject* box = tpl->Instantiate(&canvas->transform());
    ASSERT_NE(box, nullptr);
    auto* title = box->transform().Find("Title");
    ASSERT_NE(title, nullptr);
    // The anchors span the parent's full width and sizeDelta adds 0, so Title is as wide as Box.
    EXPECT_NEAR(static_cast<RectTransform*>(title)->rect().width, 300, 1e-4);
    auto* ok = box->transform().Find("Ok")->sceneObject();
    EXPECT_EQ(ok->GetComponent<Button>()->targetGraphic(), ok->GetComponent<Image>());
    // Hidden is inactive and gets no line. Each child is indented by two spaces.
    EXPECT_EQ(UiTreePrinter::Print(box->transform()),
              "Box alpha=0.50\n  Title text=\"Hello\"\n  Bar fill=0.25\n  Ok [button]\n");

    // A bad field is refused with the template's error line and nothing is built.
    auto bad =
        Template::Parse(R"({"name": "X", "components": [{"type": "Image", "fields": {"fillAmount": "full"}}]})", "Bad");
    // Parsing succeeds: the wrong field type is found only when the component is built, so
    // Instantiate is the call that returns null.
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->Instantiate(&canvas->transform()), nullptr);
}

}  // namespace
