/*
 * Checks the vertex colours that GradientColorPro produces on labels and on an image. The tests go
 * from the shape of the gradient, per glyph or across a whole area, to the way its colour is
 * combined with the graphic's own, and then to alpha and a rect without height. Colours are read
 * after the mesh is built, as 8-bit values, so rounding and clamping are part of what is checked.
 * CalculateColor is also called on its own, where results are still floats.
 */
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "platform/uikit/Image.h"
#include "ui/text/GradientColorPro.h"

using namespace effectstest;
using TextPro::GradientColorPro;
using Mode = GradientColorPro::GradientMode;
using Direction = GradientColorPro::GradientDirection;
using ColorMode = GradientColorPro::ColorMode;

namespace {

// The helper adds the effect and returns it, so a test can set further values. It leaves the two
// colours alone, and tests that set none rely on the defaults of white first and black second.
struct GradientColorProTest : CanvasFixture {
    GradientColorPro* Gradient(Text* label, Mode mode, Direction direction, ColorMode colorMode = ColorMode::Override) {
        auto* g = label->sceneObject()->AddComponent<GradientColorPro>();
        g->SetgradientMode(mode);
        g->SetgradientDirection(direction);
        g->SetcolorMode(colorMode);
        return g;
    }
};

const Color32 kWhite = C32(255, 255, 255, 255), kBlack = C32(0, 0, 0, 255);

// Stream corners of a glyph: TL, TR, BR, BR, BL, TL.
TEST_F(GradientColorProTest, LocalGradientColoursEachGlyphByCorner) {
    struct Case {
        Direction direction;
        // One entry per stream corner: true where the first colour is expected, false for the
        // second. Indices 0 and 5 are the same top-left corner and must agree.
        bool first[6];
    } cases[] = {{Direction::Vertical, {true, true, false, false, false, true}},
                 {Direction::Horizontal, {true, false, false, false, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Text* label = Label("ab");
        Gradient(label, Mode::Local, c.direction);
        const auto out = label->vertices();
        ASSERT_EQ(out.size(), 12u);
        // The index modulo 6 gives the corner within a glyph, so the second glyph has to repeat
        // the pattern of the first and not continue its gradient.
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i].color, c.first[i % 6] ? kWhite : kBlack) << "vertex " << i;
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(GradientColorProTest, GlobalGradientBlendsAcrossTheTextAreaOrTheRect) {
    // Label "abcd" upper-left in a 200 x 100 box: glyphs span x -100..-60, y 26..50.
    struct Case {
        // The index is glyph * 6 + corner, so 18 + 1 is the top-right corner of the fourth glyph.
        // From white to black the grey is 255 * (1 - t): t 0.2 gives 204, and t 0.24 gives 193.8,
        // which rounds to 194.
        Mode mode;
        Direction direction;
        size_t vertex;  // which stream vertex to look at
        int expectedGrey;
    } cases[] = {
        {Mode::GlobalTextArea, Direction::Horizontal, 0, 255},       // x -100: left edge, first colour
        {Mode::GlobalTextArea, Direction::Horizontal, 6 + 1, 128},   // x -80: the middle (0.5 -> 127.5 rounds up)
        {Mode::GlobalTextArea, Direction::Horizontal, 18 + 1, 0},    // x -60: right edge
        {Mode::GlobalTextArea, Direction::Vertical, 0, 255},         // top
        {Mode::GlobalTextArea, Direction::Vertical, 2, 0},           // bottom of the text
        {Mode::GlobalFullRect, Direction::Horizontal, 18 + 1, 204},  // x -60 of -100..100: t 0.2
        {Mode::GlobalFullRect, Direction::Vertical, 2, 194},         // y 26 of 50..-50: t 0.24
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << "/" << static_cast<int>(c.direction)
                                        << " vertex " << c.vertex);
        Text* label = Label("abcd");
        Gradient(label, c.mode, c.direction);
        const auto out = label->vertices();
        // Guards the access below, since the index comes from the table and the label might yield
        // fewer vertices.
        ASSERT_GT(out.size(), c.vertex);
        EXPECT_EQ(out[c.vertex].color, C32(c.expectedGrey, c.expectedGrey, c.expectedGrey, 255));
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(GradientColorProTest, CalculateColorCombinesChannelWise) {
    // These fractions are exact in binary, so the results can be compared for equality. Additive
    // gives 1 + 0.5 = 1.5 for blue, which shows that the function itself does not clamp. A mode
    // outside the enum, such as 7, falls back to the gradient colour.
    const Color initial{0.5f, 0.25f, 1, 1}, gradient{0.5f, 0.5f, 0.5f, 0.5f};
    struct Case {
        ColorMode mode;
        Color expected;
    } cases[] = {{ColorMode::Multiply, {0.25f, 0.125f, 0.5f, 0.5f}},
                 {ColorMode::Additive, {1, 0.75f, 1.5f, 1.5f}},
                 {ColorMode::Override, gradient},
                 {static_cast<ColorMode>(7), gradient}};
    for (const auto& c : cases) {
        const Color got = GradientColorPro::CalculateColor(initial, gradient, c.mode);
        EXPECT_EQ(got, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(GradientColorProTest, ModesCombineWithTheLabelColourAndClamp) {
    // The label's colour and the first colour meet at vertex 0, the top-left corner. In the
    // Multiply case red is 0.5 * 1, green 1 * 0.5 and blue 1 * 0, and 0.5 becomes 128 after
    // rounding. In the Additive cases alpha adds up to 2 and has to end at 255.
    struct Case {
        ColorMode mode;
        Color label;
        Color first;
        Color32 expectedTop;
    } cases[] = {
        {ColorMode::Additive, {1, 1, 1, 1}, {1, 1, 1, 1}, kWhite},  // white on white stays white
        {ColorMode::Additive, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}, C32(128, 128, 0, 255)},
        {ColorMode::Multiply, {0.5f, 1, 1, 1}, {1, 0.5f, 0, 1}, C32(128, 128, 0, 255)},
        {ColorMode::Override, {0.5f, 0, 0, 1}, {0, 0, 1, 1}, C32(0, 0, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Text* label = Label("a");
        label->SetColor(c.label);
        // The colour mode goes through the helper, and the returned component takes the first
        // colour before the vertices are read.
        Gradient(label, Mode::Local, Direction::Vertical, c.mode)->SetfirstColor(c.first);
        EXPECT_EQ(label->vertices()[0].color, c.expectedTop);
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(GradientColorProTest, AlphaScalesByTheLabelAlphaOnlyWithTheSwitchOn) {
    for (bool useGraphicAlpha : {true, false}) {
        SCOPED_TRACE(useGraphicAlpha);
        Text* label = Label("a");
        // Written as 128 / 255 so that the label's alpha is exactly 128 as an 8-bit value.
        label->SetColor({1, 1, 1, 128 / 255.0f});
        auto* g = Gradient(label, Mode::Local, Direction::Vertical);
        g->SetfirstColor({1, 0, 0, 1});
        g->SetsecondColor({0, 1, 0, 0.5f});
        g->SetuseGraphicAlpha(useGraphicAlpha);
        const auto out = label->vertices();
        EXPECT_EQ(out[0].color, C32(255, 0, 0, useGraphicAlpha ? 128 : 255));
        // Vertex 2 is a bottom corner and takes the second colour. Its alpha of 0.5 is scaled to
        // 0.5 * 128 = 64 with the switch on, and stays at 127.5, rounded to 128, with it off.
        EXPECT_EQ(out[2].color, C32(0, 255, 0, useGraphicAlpha ? 64 : 128));
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(GradientColorProTest, WorksOnAnyGraphicAndSurvivesAZeroExtent) {
    // A zero-height rect: the vertical gradient has no extent and takes the first colour
    // everywhere instead of dividing by zero.
    auto* image = Box("flat", {0, 0}, {100, 0})->sceneObject()->AddComponent<Image>();
    // The second colour keeps its default of black, so a vertex that took part of it would no
    // longer be pure red.
    auto* g = image->sceneObject()->AddComponent<GradientColorPro>();
    g->SetgradientMode(Mode::GlobalFullRect);
    g->SetfirstColor({1, 0, 0, 1});
    const auto out = image->vertices();
    // The flat image still yields one quad of six vertices, so the colour loop below has something
    // to check.
    ASSERT_EQ(out.size(), 6u);
    for (const auto& v : out) EXPECT_EQ(v.color, C32(255, 0, 0, 255));
}

}  // namespace
