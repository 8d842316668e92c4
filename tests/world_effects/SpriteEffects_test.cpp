/*
 * Tests four pieces of sprite code against a live engine fixture: a material switch that also
 * controls a collider, a timed fill of a material value, the blend setup of a material by
 * rendering mode, and the change of a large sprite into a quad that reads from a shared texture
 * array. A test builds its scene objects, calls the component directly and reads the outcome back
 * from the renderer, the material or the property block. The fill tests also depend on stepped
 * frame time, since the fill advances by the engine's delta. The texture array is static, so the
 * slice numbers and counts below hold only when a test starts without an array left by an earlier
 * one.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/effects/InstancedSpriteRenderer.h"
#include "world/effects/RenderUtil.h"
#include "world/effects/SpriteMaterialSwitch.h"
#include "world/effects/SpriteRendererFilled.h"

namespace {

using platform::engine::Material;
using platform::engine::MaterialPtr;
using platform::engine::SceneObject;
using platform::engine::SpriteRenderer;
using platform::engine::Texture2D;
using platform::engine::TextureFormat;
using platform::engine::Vector4;

// One setup of the collider and the click flag, with the collider state expected while the
// material is switched. The name becomes the suffix of the generated test name, so it must be
// unique and made of letters and digits.
struct SwitchCase {
    const char* name;
    bool withCollider;
    bool colliderEnabled;
    bool isEnableClick;
    bool colliderWhileSwitched;
};

class SpriteMaterialSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Walks one component through reset, switch, second switch and reset. The first reset comes before
// any switch and must change nothing, which matters most for a collider that was off from the
// start.
TEST_P(SpriteMaterialSwitchTest, SwitchesOnceAndResetRestoresMaterialAndCollider) {
    kdvtest::EngineFixture fx;
    const SwitchCase& c = GetParam();
    SceneObject* go = SceneObject::Create("building");
    // The object stays inactive until the fields are filled in. The sprite reference is checked
    // right after activation, with nobody having assigned it by hand.
    go->SetActive(false);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto normal = std::make_shared<Material>("Sprites/Default", "normal");
    auto grey = std::make_shared<Material>("Sprites/Grey", "grey");
    sprite->SetSharedMaterial(normal);
    platform::engine::BoxCollider* collider = nullptr;
    if (c.withCollider) {
        collider = go->AddComponent<platform::engine::BoxCollider>();
        collider->SetEnabled(c.colliderEnabled);
    }
    auto* sw = go->AddComponent<SpriteMaterialSwitch>();
    sw->boxCollider = collider;
    sw->normalMaterial = normal;
    sw->switchMaterial = grey;
    sw->isEnableClick = c.isEnableClick;
    go->SetActive(true);
    EXPECT_EQ(sw->mSprite.Get(), sprite);

    sw->ResetMaterial();  // not switched: nothing
    EXPECT_FALSE(sw->mIsSwitch);
    if (collider) {
        EXPECT_EQ(collider->enabled(), c.colliderEnabled);
    }

    sw->SwitchMaterial();
    EXPECT_EQ(sprite->sharedMaterial(), grey);
    if (collider) {
        // With isEnableClick false the switch turns the collider off; with it true the collider
        // keeps its state.
        EXPECT_EQ(collider->enabled(), c.colliderWhileSwitched);
    }
    // A second switch acts no more: a collider turned on meanwhile stays on.
    if (collider) collider->SetEnabled(true);
    sw->SwitchMaterial();
    if (collider) {
        EXPECT_TRUE(collider->enabled());
    }
    EXPECT_TRUE(sw->mIsSwitch);

    sw->ResetMaterial();
    EXPECT_FALSE(sw->mIsSwitch);
    EXPECT_EQ(sprite->sharedMaterial(), normal);
    if (collider) {
        // The state that comes back is the one from before the first switch, not the latest one.
        // In colliderWasOff the test has just turned the collider on by hand, and the reset must
        // turn it off again.
        EXPECT_EQ(collider->enabled(), c.colliderEnabled);
    }
}

// Only clickKept sets isEnableClick, and only there does the collider stay on during the switch.
// In noCollider the collider flags go unused, because the test skips its collider checks when the
// pointer is null.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteMaterialSwitchTest,
                         ::testing::Values(SwitchCase{"clickOff", true, true, false, false},
                                           SwitchCase{"clickKept", true, true, true, true},
                                           SwitchCase{"colliderWasOff", true, false, false, false},
                                           SwitchCase{"noCollider", false, false, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The object has no SpriteRenderer, so there is nothing to put the material on. The flag must stay
// false, or the component would report a switch that did not happen.
TEST(SpriteMaterialSwitch, WithoutSpriteNothingSwitches) {
    kdvtest::EngineFixture fx;
    auto* sw = SceneObject::Create("empty")->AddComponent<SpriteMaterialSwitch>();
    sw->switchMaterial = std::make_shared<Material>("Sprites/Grey");
    sw->SwitchMaterial();
    EXPECT_FALSE(sw->mIsSwitch);
}

TEST(SpriteRendererFilled, FillsFromTheElapsedTimeToFullThenCallsBack) {
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("bar");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto shared = std::make_shared<Material>("Sprites/Fill");
    sprite->SetSharedMaterial(shared);
    auto* fill = go->AddComponent<SpriteRendererFilled>();
    fx.Step(1, 0.25);  // this frame's time is what the first step adds
    int calls = 0;
    fill->SetFill(0.5f, 1.0f, [&] { ++calls; });
    // SetFill takes its first step inside the call: 0.5 plus 0.25 s of a 1 s duration gives 0.75.
    // The next frame adds another 0.25, reaches 1.0 and runs the callback.
    EXPECT_FLOAT_EQ(sprite->material().GetFloat("_FillAmount"), 0.75f);
    EXPECT_EQ(calls, 0);
    fx.Step(1, 0.25);
    EXPECT_FLOAT_EQ(sprite->material().GetFloat("_FillAmount"), 1.0f);
    EXPECT_EQ(calls, 1);
    // Three more frames after the end show that the finished fill does not run its callback again.
    fx.Step(3, 0.25);
    EXPECT_EQ(calls, 1);
    // The amount is written to the renderer's own material, so other sprites on the shared one
    // keep their look.
    EXPECT_FALSE(shared->HasFloat("_FillAmount")) << "the shared material is not filled";

    // The last value may pass 1.
    fill->SetFill(0.9f, 1.0f, nullptr);
    // There is no clamp at the end: 0.9 plus 0.25 of a 1 s fill is written as 1.15. The callback
    // here is null.
    EXPECT_FLOAT_EQ(sprite->material().GetFloat("_FillAmount"), 1.15f);
}

TEST(SpriteRendererFilled, WithoutRendererOrDurationTheCallbackStillComes) {
    kdvtest::EngineFixture fx;
    auto* bare = SceneObject::Create("bare")->AddComponent<SpriteRendererFilled>();
    int calls = 0;
    // With no renderer the fill only keeps time. Four frames of 0.25 s cover 1 s, well past the
    // 0.5 s duration, and the callback must have come exactly once.
    bare->SetFill(0, 0.5f, [&] { ++calls; });
    fx.Step(4, 0.25);
    EXPECT_EQ(calls, 1);

    SceneObject* go = SceneObject::Create("bar");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* fill = go->AddComponent<SpriteRendererFilled>();
    // A zero duration goes straight to full, and the callback has already run when SetFill
    // returns. The count moves from 1 to 2 without a frame step.
    fill->SetFill(0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(sprite->material().GetFloat("_FillAmount"), 1.0f);

    // A renderer destroyed mid-fill ends the writes, not the fill.
    fill->SetFill(0, 1, [&] { ++calls; });
    SceneObject::DestroyImmediate(sprite);
    // Six frames of 0.25 s make 1.5 s, enough for the 1 s fill to end after its renderer is gone.
    // The third callback proves that the timing does not depend on the renderer.
    fx.Step(6, 0.25);
    EXPECT_EQ(calls, 3);
}

// A rendering mode with the blend, depth write, keyword and queue values the material must hold
// afterwards.
struct ModeCase {
    RenderUtil::RenderingMode mode;
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};

class RenderingModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RenderingModeTest, SetsBlendDepthKeywordsAndQueue) {
    const ModeCase& c = GetParam();
    Material m("Standard");
    // Start from the opposite keywords so each one is seen to be set or cleared.
    m.EnableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    // No case expects 1234, so a mode that forgot to write the queue would fail, even the one that
    // expects -1.
    m.SetRenderQueue(1234);
    RenderUtil::SetMaterialRenderingMode(&m, c.mode);
    EXPECT_EQ(m.GetInt("_SrcBlend"), c.src);
    EXPECT_EQ(m.GetInt("_DstBlend"), c.dst);
    EXPECT_EQ(m.GetInt("_ZWrite"), c.zWrite);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), c.alphaTest);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), c.alphaBlend);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
    EXPECT_EQ(m.renderQueue(), c.queue);
}

using Mode = RenderUtil::RenderingMode;
// Opaque and Cutout share their blend and depth numbers and differ in the alpha test keyword and
// the queue. Fade and Transparent share the queue and differ in source blend and keyword. No mode
// leaves more than one of the three keywords on.
INSTANTIATE_TEST_SUITE_P(Modes, RenderingModeTest,
                         ::testing::Values(ModeCase{Mode::Opaque, 1, 0, 1, false, false, false, -1},
                                           ModeCase{Mode::Cutout, 1, 0, 1, true, false, false, 2450},
                                           ModeCase{Mode::Fade, 5, 10, 0, false, true, false, 3000},
                                           ModeCase{Mode::Transparent, 1, 10, 0, false, false, true, 3000}));

TEST(RenderUtil, AnUnknownModeOrNoMaterialChangesNothing) {
    Material m("Standard");
    m.SetRenderQueue(2100);
    // The cast passes a mode by bare number. The queue must stay at 2100 and no blend property may
    // appear, so the function must not write anything before it knows the mode.
    RenderUtil::SetMaterialRenderingMode(&m, static_cast<Mode>(7));
    EXPECT_EQ(m.renderQueue(), 2100);
    EXPECT_FALSE(m.HasFloat("_SrcBlend"));
    // Nothing can be asserted on a null material; the test passes if the call returns.
    RenderUtil::SetMaterialRenderingMode(nullptr, Mode::Fade);
}

// A sprite of the given texture: 200 x 100 pixels at (100, 50), pivot at (40, 30), 100 px/unit.
platform::engine::SpritePtr SpriteOf(const platform::engine::Texture2DPtr& texture) {
    auto s = std::make_shared<platform::engine::Sprite>();
    s->name = "tree";
    s->texture = texture;
    s->rect = {100, 50, 200, 100};
    s->pivot = {40, 30};
    s->pixelsPerUnit = 100;
    // The corners span 0.1 to 0.3 across and 0.05 to 0.2 up. They are not what the pixel rectangle
    // would give on a 1024 x 512 texture (100 / 1024 is about 0.098), so a test can tell which of
    // the two a value was taken from.
    s->uv = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.1f, 0.05f}, {0.3f, 0.05f}};
    return s;
}

struct InstancedSpriteTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    MaterialPtr instanced = std::make_shared<Material>("Sprites/Instanced", "instanced");
    platform::engine::MeshPtr quad = std::make_shared<platform::engine::Mesh>("Quad");

    // Builds a sprite object ready for conversion but does not convert it: the test calls
    // SpriteInstancedSettings itself and so decides the order in which textures enter the array.
    // Layer 8 is set so that the child quad can be seen to take over its parent's layer.
    InstancedSpriteRenderer* MakeSprite(const std::string& name, const platform::engine::Texture2DPtr& texture) {
        SceneObject* go = SceneObject::Create(name);
        go->SetLayer(8);
        go->AddComponent<SpriteRenderer>()->sprite = SpriteOf(texture);
        auto* r = go->AddComponent<InstancedSpriteRenderer>();
        r->quadMesh = quad;
        r->SpriteInstancedMat = instanced;
        return r;
    }
    // Looks the quad up by its name, the object's name plus "_mesh". Null means that the sprite
    // was not converted, and several tests rely on that answer.
    static platform::engine::MeshRenderer* QuadRenderer(InstancedSpriteRenderer* r) {
        auto* child = r->transform().Find(r->sceneObject()->name() + "_mesh");
        return child ? child->sceneObject()->GetComponent<platform::engine::MeshRenderer>() : nullptr;
    }
};

TEST_F(InstancedSpriteTest, LargeSpriteBecomesAQuadWithItsSliceInAPropertyBlock) {
    auto texture = std::make_shared<Texture2D>(1024, 512);
    auto* r = MakeSprite("tree", texture);
    r->SpriteInstancedSettings();

    auto* sprite = r->sceneObject()->GetComponent<SpriteRenderer>();
    // The original renderer is turned off, since the sprite would otherwise be drawn twice.
    EXPECT_FALSE(sprite->enabled());
    platform::engine::MeshRenderer* quadRenderer = QuadRenderer(r);
    ASSERT_NE(quadRenderer, nullptr);
    SceneObject* child = quadRenderer->sceneObject();
    EXPECT_EQ(child->layer(), 8);
    EXPECT_EQ(child->transform().localPosition(), (platform::engine::Vector3{0, 0, 0}));
    EXPECT_EQ(child->transform().localScale(), (platform::engine::Vector3{1, 1, 1}));
    EXPECT_EQ(child->GetComponent<platform::engine::MeshFilter>()->sharedMesh, quad);
    EXPECT_TRUE(quadRenderer->enabled());
    EXPECT_EQ(quadRenderer->sharedMaterial, instanced);
    // The array sits on the material that the quads share, while slice index, pivot and uv go into
    // a block per renderer. That split lets many sprites keep one material.
    EXPECT_EQ(instanced->GetTexture("_Textures"), InstancedSpriteRenderer::spriteTextures());

    auto array = InstancedSpriteRenderer::spriteTextures();
    ASSERT_NE(array, nullptr);
    // The array takes its size from the first texture that enters it.
    EXPECT_EQ(array->width(), 1024);
    EXPECT_EQ(array->height(), 512);
    EXPECT_EQ(array->depth(), 128);
    EXPECT_FALSE(array->mipChain());
    EXPECT_EQ(array->slice(0), texture);

    platform::engine::MaterialPropertyBlock block;
    quadRenderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_TextureIndex"), 0);
    const Vector4 pivot = block.GetVector("_Pivot");
    // Size first, in units: 200 / 100 = 2 and 100 / 100 = 1. Then the way from the pivot to the
    // middle of the sprite: (100 - 40) / 100 = 0.6 and (50 - 30) / 100 = 0.2.
    EXPECT_NEAR(pivot.x, 2.0f, 1e-6);
    EXPECT_NEAR(pivot.y, 1.0f, 1e-6);
    EXPECT_NEAR(pivot.z, 0.6f, 1e-6);
    EXPECT_NEAR(pivot.w, 0.2f, 1e-6);
    const Vector4 uv = block.GetVector("_NewUV");
    // Extent first, then the lower left corner: 0.3 - 0.1 = 0.2 and 0.2 - 0.05 = 0.15, starting at
    // 0.1 and 0.05.
    EXPECT_NEAR(uv.x, 0.2f, 1e-6);
    EXPECT_NEAR(uv.y, 0.15f, 1e-6);
    EXPECT_NEAR(uv.z, 0.1f, 1e-6);
    EXPECT_NEAR(uv.w, 0.05f, 1e-6);
}

TEST_F(InstancedSpriteTest, OneSlicePerTextureAndSmallSpritesStayAsTheyAre) {
    auto shared = std::make_shared<Texture2D>(1024, 1024);
    auto other = std::make_shared<Texture2D>(1024, 1024);
    auto small = std::make_shared<Texture2D>(512, 512);
    auto* a = MakeSprite("a", shared);
    auto* b = MakeSprite("b", shared);
    auto* c = MakeSprite("c", other);
    auto* d = MakeSprite("d", small);
    // The order of the calls gives the slices: a takes 0, b finds its texture already there and
    // reuses 0, c takes 1, and d at 512 x 512 is too small to enter.
    for (auto* r : {a, b, c, d}) r->SpriteInstancedSettings();

    EXPECT_EQ(InstancedSpriteRenderer::spriteTextureCount(), 2);
    EXPECT_EQ(InstancedSpriteRenderer::spriteTextures()->copyCount(), 2) << "a texture is copied in once";
    EXPECT_EQ(a->textureID, 0);
    EXPECT_EQ(b->textureID, 0);
    EXPECT_EQ(c->textureID, 1);
    EXPECT_TRUE(d->sceneObject()->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(QuadRenderer(d), nullptr);
    EXPECT_EQ(d->transform().childCount(), 0);
}

TEST_F(InstancedSpriteTest, ATextureThatCannotJoinTheArrayLeavesTheSpriteAndSaysWhy) {
    // The first texture fixes the array's size and format. Of the next two, one differs in format
    // and the other in width, so both are refused with one error apiece.
    MakeSprite("first", std::make_shared<Texture2D>(1024, 1024))->SpriteInstancedSettings();
    auto* rgb = MakeSprite("rgb", std::make_shared<Texture2D>(1024, 1024, TextureFormat::RGB24));
    auto* wide = MakeSprite("wide", std::make_shared<Texture2D>(2048, 1024));
    for (auto* r : {rgb, wide}) {
        r->SpriteInstancedSettings();
        EXPECT_TRUE(r->sceneObject()->GetComponent<SpriteRenderer>()->enabled());
        EXPECT_EQ(QuadRenderer(r), nullptr);
    }
    EXPECT_EQ(fx.log.Count(platform::engine::LogType::Error), 2u);
    // A refused texture must not use up a slice.
    EXPECT_EQ(InstancedSpriteRenderer::spriteTextureCount(), 1);

    // A full array takes no more.
    for (int i = 1; i < InstancedSpriteRenderer::kArraySlices; ++i)
        MakeSprite("s" + std::to_string(i), std::make_shared<Texture2D>(1024, 1024))->SpriteInstancedSettings();
    // The loop adds 127 new textures to the one already in, which fills the 128 slices. The next
    // one has matching size and format, so lack of room is the only reason to refuse it.
    EXPECT_EQ(InstancedSpriteRenderer::spriteTextureCount(), 128);
    auto* extra = MakeSprite("extra", std::make_shared<Texture2D>(1024, 1024));
    extra->SpriteInstancedSettings();
    EXPECT_TRUE(extra->sceneObject()->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "full"));
}

// The first object has no SpriteRenderer and the second has one without a sprite. Neither may gain
// a child, and the array must not even be created.
TEST_F(InstancedSpriteTest, NoSpriteOrNoTextureIsLeftAlone) {
    SceneObject* bare = SceneObject::Create("bare");
    bare->AddComponent<InstancedSpriteRenderer>()->SpriteInstancedSettings();
    SceneObject* empty = SceneObject::Create("empty");
    empty->AddComponent<SpriteRenderer>();
    empty->AddComponent<InstancedSpriteRenderer>()->SpriteInstancedSettings();
    EXPECT_EQ(bare->transform().childCount() + empty->transform().childCount(), 0);
    EXPECT_EQ(InstancedSpriteRenderer::spriteTextures(), nullptr);
}

}  // namespace
