/*
 * Checks how CurvePro and SkewPro move the vertices of a text label. Most cases read the label's
 * vertices, add the effect, set its parameters and read the vertices again, so the expected values
 * are differences and not absolute positions. Vertices come in groups of six per glyph, in the
 * order TL, TR, BR, BR, BL, TL, so index 7 is the top-right corner of the second glyph. Both
 * effects can measure against the text's own area or against the full rect, which changes the
 * result for the same vertex.
 */
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "ui/text/CurvePro.h"
#include "ui/text/SkewPro.h"

using namespace effectstest;
using TextPro::CurvePro;
using TextPro::SkewPro;

namespace {

struct CurveAndSkew : CanvasFixture {};

// "abcd" upper-left in the 200 x 100 box: the text area is x -100..-60, y 26..50.
TEST_F(CurveAndSkew, DefaultCurveLiftsTheMiddleAndLeavesTheEnds) {
    // The listed lifts fit strength * 2t(1 - t), where t runs from 0 at the left edge to 1 at the
    // right. With strength 10, t 0.25 gives 3.75 and t 0.1 gives 1.8.
    struct Case {
        CurvePro::CurveMode mode;
        size_t vertex;
        float lift;
    } cases[] = {
        {CurvePro::CurveMode::TextArea, 0, 0},      // x -100: t 0
        {CurvePro::CurveMode::TextArea, 7, 5},      // x -80: t 0.5, the hump's 0.5 x strength 10
        {CurvePro::CurveMode::TextArea, 8, 5},      // the bottom of the same column rises alike
        {CurvePro::CurveMode::TextArea, 1, 3.75f},  // x -90: t 0.25
        {CurvePro::CurveMode::TextArea, 19, 0},     // x -60: t 1
        {CurvePro::CurveMode::FullRect, 7, 1.8f},   // x -80 of -100..100: t 0.1
        {CurvePro::CurveMode::FullRect, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " vertex " << c.vertex);
        Text* label = Label("abcd");
        const auto before = label->vertices();
        auto* curve = label->sceneObject()->AddComponent<CurvePro>();
        curve->m_CurveMode = c.mode;
        // The mode above is assigned directly. The new strength marks the vertices as dirty, so
        // the next read is built with both values.
        curve->Setstrength(10);
        const auto after = label->vertices();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NEAR(after[c.vertex].position.y - before[c.vertex].position.y, c.lift, 1e-4);
        // Compared exactly, because the curve may move a vertex in y but must leave its x
        // untouched.
        EXPECT_EQ(after[c.vertex].position.x, before[c.vertex].position.x);
        // Removes the label so the next case starts with one label and a fresh effect.
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(CurveAndSkew, CurveParametersRebuildOnlyWhenTheyChange) {
    Text* label = Label("ab");
    auto* curve = label->sceneObject()->AddComponent<CurvePro>();
    // Reading the vertices builds them and clears the dirty flag. Without this the checks below
    // could not tell whether a setter had raised it.
    label->vertices();
    // This and the next call pass values a new component already holds, strength 1 and the default
    // curve, so no rebuild may be requested.
    curve->Setstrength(1);
    curve->Setcurve(CurvePro::DefaultCurve());
    EXPECT_FALSE(label->verticesDirty());
    curve->Setcurve(platform::tween::AnimationCurve::Linear(0, 0, 1, 4));
    EXPECT_TRUE(label->verticesDirty());
    const auto out = label->vertices();
    EXPECT_NEAR(out[1].position.y, 50 + 2, 1e-4);  // x -90 of -100..-80: t 0.5 on a line to 4
}

TEST_F(CurveAndSkew, EqualSkewOffsetsShiftTheWholeText) {
    Text* label = Label("ab\ncd");
    const auto before = label->vertices();
    auto* skew = label->sceneObject()->AddComponent<SkewPro>();
    // The four setters share one signature, so they can sit in one list and be called through a
    // member pointer. The four corner weights add up to 1 at any point, which is why equal offsets
    // move each vertex by exactly (3, -7).
    for (auto set : {&SkewPro::SetupperLeftOffset, &SkewPro::SetupperRightOffset, &SkewPro::SetlowerLeftOffset,
                     &SkewPro::SetlowerRightOffset})
        (skew->*set)({3, -7});
    const auto after = label->vertices();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].position.x, before[i].position.x + 3, 1e-4) << i;
        EXPECT_NEAR(after[i].position.y, before[i].position.y - 7, 1e-4) << i;
    }
}

TEST_F(CurveAndSkew, OneCornerOffsetBlendsBilinearly) {
    // With w falling from 1 at the left to 0 at the right and u from 1 at the top to 0 at the
    // bottom, the upper-left offset counts w * u and the lower-right one (1 - w) * (1 - u). The
    // last case gives 10 * 0.95 * 0.76 = 7.22.
    struct Case {
        SkewPro::SkewMode mode;
        Vector2 upperLeft, lowerRight;
        size_t vertex;
        Vector2 move;
    } cases[] = {
        {SkewPro::SkewMode::TextArea, {10, 0}, {0, 0}, 0, {10, 0}},     // the area's top-left corner itself
        {SkewPro::SkewMode::TextArea, {10, 0}, {0, 0}, 1, {7.5f, 0}},   // top edge, x -90: w 0.75
        {SkewPro::SkewMode::TextArea, {10, 0}, {0, 0}, 2, {0, 0}},      // bottom edge: u 0
        {SkewPro::SkewMode::TextArea, {0, 0}, {0, 8}, 2, {0, 2}},       // x -90, bottom: (1 - w) 0.25
        {SkewPro::SkewMode::TextArea, {0, 0}, {0, 8}, 20, {0, 8}},      // the bottom-right corner
        {SkewPro::SkewMode::FullRect, {10, 0}, {0, 0}, 1, {9.5f, 0}},   // rect -100..100: x -90 gives w 0.95
        {SkewPro::SkewMode::FullRect, {10, 0}, {0, 0}, 2, {7.22f, 0}},  // and y 26 of -50..50 gives u 0.76
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " vertex " << c.vertex);
        Text* label = Label("abcd");
        const auto before = label->vertices();
        auto* skew = label->sceneObject()->AddComponent<SkewPro>();
        skew->m_SkewMode = c.mode;
        skew->SetupperLeftOffset(c.upperLeft);
        skew->SetlowerRightOffset(c.lowerRight);
        const auto after = label->vertices();
        EXPECT_NEAR(after[c.vertex].position.x - before[c.vertex].position.x, c.move.x, 1e-4);
        EXPECT_NEAR(after[c.vertex].position.y - before[c.vertex].position.y, c.move.y, 1e-4);
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(CurveAndSkew, EmptyLabelsAreLeftAlone) {
    Text* label = Label("");
    label->sceneObject()->AddComponent<CurvePro>();
    // An empty label has no vertices and so no text area to measure. Both effects have to pass the
    // empty list through, even with a non-zero offset set.
    label->sceneObject()->AddComponent<SkewPro>()->SetupperLeftOffset({1, 1});
    EXPECT_TRUE(label->vertices().empty());
}

}  // namespace
