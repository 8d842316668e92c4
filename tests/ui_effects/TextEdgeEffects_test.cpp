/*
 * Checks the extra geometry that BevelPro and OutlinePro add to a label. Each effect puts shifted,
 * recoloured copies of the glyph vertices ahead of the originals, so the glyphs come last and are
 * drawn on top. The tests take label->vertices() as a baseline, add and configure an effect, then
 * read the vertices again, which rebuilds a dirty label without a frame step. A glyph is six
 * vertices, so the totals tell the layers: six times the glyphs for a bevel, nine times for an
 * outline.
 */
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "ui/text/BevelPro.h"
#include "ui/text/OutlinePro.h"

using namespace effectstest;
using TextPro::BevelPro;
using TextPro::OutlinePro;

namespace {

struct TextEdgeEffects : CanvasFixture {};

// Every vertex of copy layer `layer` (n vertices each) sits at the glyph vertex moved by d.
void ExpectLayerMoved(const std::vector<UIVertex>& out, const std::vector<UIVertex>& glyphs, int layer, Vector2 d,
                      Color32 colour) {
    // A layer fills the range from layer * n up to (layer + 1) * n: with 12 glyph vertices, layer
    // 2 starts at vertex 24. Callers must check the size of out first, since the index is not
    // bounded here.
    const size_t n = glyphs.size();
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << layer << " vertex " << i);
        const UIVertex& v = out[static_cast<size_t>(layer) * n + i];
        EXPECT_NEAR(v.position.x, glyphs[i].position.x + d.x, 1e-4);
        EXPECT_NEAR(v.position.y, glyphs[i].position.y + d.y, 1e-4);
        EXPECT_EQ(v.color, colour);
    }
}

TEST_F(TextEdgeEffects, BevelGivesThreeShadowAndTwoHighlightLayersUnderTheGlyphs) {
    Text* label = Label("ab");
    const auto glyphs = label->vertices();
    ASSERT_EQ(glyphs.size(), 12u);
    auto* bevel = label->sceneObject()->AddComponent<BevelPro>();
    // Unequal x and y make a swapped axis show. The expected shadow offsets are (0.75x, -0.75y),
    // (x, 0.5y) and (-0.5x, -y); the highlights are (-x, 0.5y) and (-0.5x, y).
    bevel->SetbevelDirectionAndDepth({2, 4});
    bevel->SetshadowColor({1, 0, 0, 1});
    bevel->SethighlightColor({0, 1, 0, 1});
    const auto out = label->vertices();
    ASSERT_EQ(out.size(), 6 * glyphs.size());
    // Each pass moves the layer the pass before left unchanged, so a layer's offset is its
    // pass's offset alone.
    const Color32 red = C32(255, 0, 0, 255), green = C32(0, 255, 0, 255);
    ExpectLayerMoved(out, glyphs, 0, {1.5f, -3}, red);
    ExpectLayerMoved(out, glyphs, 1, {2, 2}, red);
    ExpectLayerMoved(out, glyphs, 2, {-1, -4}, red);
    ExpectLayerMoved(out, glyphs, 3, {-2, 2}, green);
    ExpectLayerMoved(out, glyphs, 4, {-1, 4}, green);
    ExpectLayerMoved(out, glyphs, 5, {0, 0}, C32(255, 255, 255, 255));  // the glyphs, drawn last
}

TEST_F(TextEdgeEffects, OutlineGivesEightCopiesAroundTheGlyphs) {
    Text* label = Label("abc");
    const auto glyphs = label->vertices();
    auto* outline = label->sceneObject()->AddComponent<OutlinePro>();
    outline->SetEffectColor({0, 0, 1, 1});
    outline->SetEffectDistance({10, 20});
    const auto out = label->vertices();
    ASSERT_EQ(out.size(), 9 * glyphs.size());
    // Diagonal copies move by 0.707 of the distance on each axis, straight ones by the full
    // distance. The tolerance of 1e-4 pins the rounded factor: 10 * 0.7071 would give 7.071 and
    // fail.
    const Vector2 expected[] = {{-7.07f, -14.14f}, {-7.07f, 14.14f}, {7.07f, -14.14f}, {7.07f, 14.14f},
                                {-10, 0},          {10, 0},          {0, -20},         {0, 20}};
    for (int layer = 0; layer < 8; ++layer) ExpectLayerMoved(out, glyphs, layer, expected[layer], C32(0, 0, 255, 255));
    ExpectLayerMoved(out, glyphs, 8, {0, 0}, C32(255, 255, 255, 255));
}

// Copies take the effect colour's alpha scaled by the glyph's own alpha, or the colour's
// alpha alone with useGraphicAlpha off.
TEST_F(TextEdgeEffects, CopyAlphaFollowsTheGraphicAlphaSwitch) {
    // The glyph alpha is 128. Scaled by an effect alpha of 1 it stays 128, and by 0.5 it becomes
    // 64; with the switch off, an effect alpha of 1 gives 255.
    struct Case {
        bool outline;
        bool useGraphicAlpha;
        float effectAlpha;
        int expected;
    } cases[] = {{false, true, 1, 128}, {false, false, 1, 255}, {true, true, 1, 128},
                 {true, false, 1, 255}, {true, true, 0.5f, 64}, {false, true, 0.5f, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.outline ? "outline" : "bevel") << " useGraphicAlpha " << c.useGraphicAlpha
                                        << " alpha " << c.effectAlpha);
        Text* label = Label("a");
        label->SetColor({1, 1, 1, 128 / 255.0f});
        if (c.outline) {
            auto* e = label->sceneObject()->AddComponent<OutlinePro>();
            e->SetEffectColor({0, 0, 0, c.effectAlpha});
            e->SetUseGraphicAlpha(c.useGraphicAlpha);
        } else {
            auto* e = label->sceneObject()->AddComponent<BevelPro>();
            e->SetshadowColor({0, 0, 0, c.effectAlpha});
            e->SethighlightColor({1, 1, 1, c.effectAlpha});
            e->SetuseGraphicAlpha(c.useGraphicAlpha);
        }
        const auto out = label->vertices();
        // The label has one glyph, so all but the last six vertices are copies: 30 for the bevel,
        // 48 for the outline. The glyph itself must keep its alpha in every case.
        const size_t copies = out.size() - 6;
        for (size_t i = 0; i < copies; ++i) ASSERT_EQ(out[i].color.a, c.expected) << "vertex " << i;
        for (size_t i = copies; i < out.size(); ++i) EXPECT_EQ(out[i].color.a, 128);
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(TextEdgeEffects, FancyTextShaderClearsUv1OfTheCopiesOnly) {
    for (const char* shader : {"Text Effects/Fancy Text", "UI/Default"}) {
        SCOPED_TRACE(shader);
        Text* label = Label("ab");
        label->SetMaterial(std::make_shared<Material>(shader));
        // A modifier ahead of the outline marks uv1 so the clearing shows.
        struct MarkUv1 : BaseMeshEffect {
            void ModifyMesh(VertexHelper& vh) override {
                for (int i = 0; i < vh.currentVertCount(); ++i) {
                    auto v = vh.GetVertex(i);
                    v.uv1 = {3, 4};
                    vh.SetVertex(i, v);
                }
            }
        };
        // The order of these two calls matters: the marker has to run before the outline, so that
        // the copies inherit (3, 4) and a cleared uv1 can be told from one that was never set.
        label->sceneObject()->AddComponent<MarkUv1>();
        label->sceneObject()->AddComponent<OutlinePro>();
        const auto out = label->vertices();
        const bool fancy = std::string(shader) == "Text Effects/Fancy Text";
        for (size_t i = 0; i < out.size(); ++i) {
            // Two glyphs make the last 12 vertices the originals, which keep their uv1 under
            // either shader.
            const bool copy = i < out.size() - 12;
            const Vector2 expected = copy && fancy ? Vector2{0, 0} : Vector2{3, 4};
            ASSERT_EQ(out[i].uv1, expected) << "vertex " << i;
        }
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(TextEdgeEffects, ParametersRebuildTheLabelAndAnOffEffectLeavesItAlone) {
    Text* label = Label("ab");
    auto* bevel = label->sceneObject()->AddComponent<BevelPro>();
    EXPECT_EQ(label->vertices().size(), 72u);
    // Reading the vertices above cleared the dirty flag, so the flag now reports this setter
    // alone. The same value counts as unchanged because (1, 1) is the default.
    bevel->SetbevelDirectionAndDepth({1, 1});  // unchanged: no rebuild asked for
    EXPECT_FALSE(label->verticesDirty());
    bevel->SetbevelDirectionAndDepth({3, 3});
    EXPECT_TRUE(label->verticesDirty());
    bevel->SetshadowColor(bevel->shadowColor());  // colours rebuild even when equal
    // The label was still dirty from the new depth, so the first colour call proves nothing. This
    // rebuild clears the flag and the second call is the real check.
    label->vertices();
    bevel->SetshadowColor(bevel->shadowColor());
    EXPECT_TRUE(label->verticesDirty());
    bevel->SetEnabled(false);
    EXPECT_TRUE(label->verticesDirty());
    EXPECT_EQ(label->vertices().size(), 12u);
    label->sceneObject()->AddComponent<OutlinePro>();
    // 108 is 9 * 12: the outline copies the bare glyphs. Had the disabled bevel still taken part,
    // its 72 vertices would have been multiplied instead.
    EXPECT_EQ(label->vertices().size(), 108u);
}

TEST_F(TextEdgeEffects, EmptyLabelStaysEmpty) {
    Text* label = Label("");
    label->sceneObject()->AddComponent<BevelPro>();
    label->sceneObject()->AddComponent<OutlinePro>();
    // With no glyph vertices there is nothing to copy, even with both effects stacked.
    EXPECT_TRUE(label->vertices().empty());
}

}  // namespace
