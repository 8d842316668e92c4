/*
 * Checks how RendererRectMask2D passes the world rectangle of its RectTransform to the materials
 * of the renderers below it. The tests add the clip to a canvas that is already laid out, move or
 * resize the rectangle, then let f.Step() run the clipping or call the clip directly. Results are
 * read from a renderer's own material instance, so having such an instance at all shows that the
 * clip has written to it. Across frames, m_LastRect decides whether anything is written, and the
 * ClipperRegistry entry follows enabling and disabling.
 */
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/ClipperRegistry.h"
#include "platform/uikit/ScrollRect.h"
#include "ui/effects/RendererRectMask2D.h"
#include "ui/effects/RendererRectMask2D_lua.h"

using namespace effectstest;

namespace {

using platform::engine::ParticleSystemRenderer;
using platform::engine::SpriteRenderer;

// A scroll view's clip with what it is meant for below it: a particle effect, a sprite, and a
// mesh under the effect.
struct RendererRectMask2DTest : CanvasFixture {
    // Members are initialised in declaration order, so clipRect and shared must stay above the
    // renderers that use them, and particles above mesh, which is parented to it.
    RectTransform* clipRect = Box("clip", {0, 0}, {100, 50});
    MaterialPtr shared = std::make_shared<Material>("Particles/Clipped", "spark");
    ParticleSystemRenderer* particles = Particles("fx", clipRect);
    SpriteRenderer* sprite = Sprite("sprite", clipRect);
    MeshRenderer* mesh = Mesh("mesh", &particles->transform());
    MeshRenderer* hidden = Mesh("hidden", clipRect);

    RendererRectMask2DTest() {
        hidden->sceneObject()->SetActive(false);
        f.Step();  // lay the canvas out before the clip takes its first rectangle
    }

    static SceneObject* Child(const std::string& name, Transform* parent) {
        auto* obj = SceneObject::Create(name);
        obj->transform().SetParent(parent, false);
        return obj;
    }
    ParticleSystemRenderer* Particles(const std::string& name, Transform* parent) {
        auto* obj = Child(name, parent);
        obj->AddComponent<ParticleSystem>();
        auto* r = obj->AddComponent<ParticleSystemRenderer>();
        r->sharedMaterial = shared;
        return r;
    }
    SpriteRenderer* Sprite(const std::string& name, Transform* parent) {
        auto* r = Child(name, parent)->AddComponent<SpriteRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
    MeshRenderer* Mesh(const std::string& name, Transform* parent) {
        auto* r = Child(name, parent)->AddComponent<MeshRenderer>();
        r->sharedMaterial = shared;
        return r;
    }
    // A renderer that took a material instance of its own no longer draws with the shared one.
    bool OwnsMaterial(const ParticleSystemRenderer* r) const { return r->sharedMaterial != shared; }
    static bool OwnsMaterial(const SpriteRenderer* r) { return r->hasMaterialInstance(); }
    static bool OwnsMaterial(const MeshRenderer* r) { return r->hasMaterialInstance(); }
    template <class R>
    static Vector4 ClipOf(R* r) {
        // This reads the renderer's own material, so ownership is checked first where a test must
        // show that the clip has not written yet.
        return r->material().GetVector(RendererRectMask2D::CLIP_RECT);
    }

    static Vector4 WorldMinMax(RectTransform* rt) {
        // Corners 0 and 2 are opposite, which gives (min x, min y, max x, max y) for a rectangle
        // that is not rotated. The clip vector has this layout, not x, y, width, height: z - x is
        // the width.
        const auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
};

TEST_F(RendererRectMask2DTest, WritesTheWorldRectOnlyWhenItMoves) {
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    EXPECT_TRUE(ClipperRegistry::Instance().IsRegistered(clip));
    const auto start = clip->worldRect();
    // Adding the component already records the current rectangle. The frames that follow compare
    // equal to it and write nothing.
    EXPECT_EQ(clip->m_LastRect, start);
    EXPECT_FLOAT_EQ(start.width, 100);
    EXPECT_FLOAT_EQ(start.height, 50);
    f.Step(3);
    // Nothing moved: no renderer got a material instance of its own.
    EXPECT_FALSE(OwnsMaterial(particles));
    EXPECT_FALSE(OwnsMaterial(sprite));
    EXPECT_FALSE(OwnsMaterial(mesh));

    clipRect->SetAnchoredPosition({40, 10});
    f.Step();
    const Vector4 expected = WorldMinMax(clipRect);
    // Both sides are left edges, so this proves that the rectangle really moved by 40 before the
    // materials are compared with it.
    EXPECT_NEAR(expected.x - start.x, 40, 1e-3);
    ASSERT_TRUE(OwnsMaterial(particles));
    EXPECT_EQ(ClipOf(particles), expected);
    ASSERT_TRUE(OwnsMaterial(sprite));
    EXPECT_EQ(ClipOf(sprite), expected);
    ASSERT_TRUE(OwnsMaterial(mesh));
    EXPECT_EQ(ClipOf(mesh), expected);
    EXPECT_FALSE(hidden->hasMaterialInstance());   // inactive objects are left out
    EXPECT_FALSE(shared->HasVector("_ClipRect"));  // each renderer writes its own instance
}

TEST_F(RendererRectMask2DTest, LaterRenderersNeedARefreshAndDisablingClipsEverything) {
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    clipRect->SetAnchoredPosition({-20, 0});
    f.Step();
    // Created after the move was written. The next frame finds the rectangle equal to m_LastRect
    // and skips the write, so this renderer is reached only by RefreshMaterialRect, which writes
    // without that comparison.
    ParticleSystemRenderer* late = Particles("late", clipRect);
    f.Step();
    EXPECT_FALSE(OwnsMaterial(late));
    clip->RefreshMaterialRect();
    EXPECT_EQ(ClipOf(late), WorldMinMax(clipRect));

    // Disabling writes a zero rectangle to the renderers at once, with no frame in between, and
    // resets m_LastRect.
    clip->SetEnabled(false);
    EXPECT_FALSE(ClipperRegistry::Instance().IsRegistered(clip));
    EXPECT_EQ(clip->m_LastRect, Rect{});
    const Vector4 none{0, 0, 0, 0};
    EXPECT_EQ(ClipOf(particles), none);
    EXPECT_EQ(ClipOf(late), none);
    EXPECT_EQ(ClipOf(sprite), none);
    EXPECT_EQ(ClipOf(mesh), none);
    // A disabled clip is not run by the canvas update.
    clipRect->SetAnchoredPosition({30, 0});
    f.Step();
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), (Vector4{0, 0, 0, 0}));
    // Enabling takes the rectangle again without writing it.
    clip->SetEnabled(true);
    // Because m_LastRect already equals the current rectangle, the next frame sees no change and
    // the zero clip from disabling stays in the materials.
    EXPECT_EQ(clip->m_LastRect, clip->worldRect());
    f.Step();
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), (Vector4{0, 0, 0, 0}));
}

TEST_F(RendererRectMask2DTest, AParticleEffectInACellOfAClippedListGetsTheListsRectangle) {
    RectTransform* list = Box("List", {0, 0}, {300, 200});
    list->sceneObject()->AddComponent<platform::uikit::ScrollRect>();
    RectTransform* content = Box("Content", {0, 0}, {300, 600}, list);
    RectTransform* cellRect = Box("Cell", {0, 250}, {300, 100}, content);
    ParticleSystemRenderer* glow = Particles("Glow", cellRect);
    auto* clip = list->sceneObject()->AddComponent<RendererRectMask2D>();
    f.Step();
    list->SetAnchoredPosition({25, -15});  // the panel slides in
    f.Step();
    EXPECT_EQ(clip->m_LastRect, clip->worldRect());
    ASSERT_TRUE(OwnsMaterial(glow));
    // The glow sits two levels below the clip. List and cell are both 300 wide, so only the full
    // comparison, with height 200 against 100, shows that the list's rectangle was used.
    EXPECT_EQ(ClipOf(glow), WorldMinMax(list));
    EXPECT_FLOAT_EQ(ClipOf(glow).z - ClipOf(glow).x, 300);
}

TEST_F(RendererRectMask2DTest, DestroyedClipLeavesTheRegistry) {
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    SceneObject::Destroy(clipRect->sceneObject());
    // Destroy gets frames to take effect. Afterwards the pointer serves only as a key for the
    // registry lookup and must not be dereferenced.
    f.Step(2);
    EXPECT_FALSE(ClipperRegistry::Instance().IsRegistered(clip));
}

TEST_F(RendererRectMask2DTest, ScriptsRefreshAndRunTheClip) {
    platform::script::ScriptEnv env;
    BindRendererRectMask2D(env);
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    env.SetGlobal("clip", clip);
    env.DoString("clip:RefreshMaterialRect(); name = RendererRectMask2D.CLIP_RECT");
    // No frame has run and nothing has moved since the clip was added, so the value can only come
    // from the scripted refresh.
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), WorldMinMax(clipRect));
    clipRect->SetSizeDelta({60, 60});
    // The new size differs from m_LastRect, so this call writes immediately, without waiting for
    // the canvas update.
    env.DoString("clip:PerformClipping()");
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), WorldMinMax(clipRect));
    lua_getglobal(env.state(), "name");
    EXPECT_STREQ(lua_tostring(env.state(), -1), "_ClipRect");
    lua_pop(env.state(), 1);
}

}  // namespace
