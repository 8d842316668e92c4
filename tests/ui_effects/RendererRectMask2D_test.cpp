#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/ClipperRegistry.h"
#include "ui/RendererRectMask2D.h"
#include "ui/RendererRectMask2D_lua.h"

using namespace effectstest;

namespace {

struct RendererRectMask2DTest : CanvasFixture {
    RectTransform* clipRect = Box("clip", {0, 0}, {100, 50});
    MaterialPtr shared = std::make_shared<Material>("Particles/Clipped", "spark");
    MeshRenderer* particles = Renderer("fx", clipRect, true);
    MeshRenderer* mesh = Renderer("mesh", &particles->transform(), false);
    MeshRenderer* hidden = Renderer("hidden", clipRect, false);

    RendererRectMask2DTest() {
        hidden->sceneObject()->SetActive(false);
        f.Step();  // lay the canvas out before the clip takes its first rectangle
    }

    MeshRenderer* Renderer(const std::string& name, Transform* parent, bool withParticles) {
        auto* obj = SceneObject::Create(name);
        obj->transform().SetParent(parent, false);
        if (withParticles) obj->AddComponent<ParticleSystem>();
        auto* r = obj->AddComponent<MeshRenderer>();
        r->sharedMaterial = shared;
        return r;
    }

    static Vector4 WorldMinMax(RectTransform* rt) {
        const auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
};

TEST_F(RendererRectMask2DTest, WritesTheWorldRectOnlyWhenItMoves) {
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    EXPECT_TRUE(ClipperRegistry::Instance().IsRegistered(clip));
    const auto start = clip->worldRect();
    EXPECT_EQ(clip->m_LastRect, start);
    EXPECT_FLOAT_EQ(start.width, 100);
    EXPECT_FLOAT_EQ(start.height, 50);
    f.Step(3);
    // Nothing moved: no renderer got a material instance of its own.
    EXPECT_FALSE(particles->hasMaterialInstance());
    EXPECT_FALSE(mesh->hasMaterialInstance());

    clipRect->SetAnchoredPosition({40, 10});
    f.Step();
    const Vector4 expected = WorldMinMax(clipRect);
    EXPECT_NEAR(expected.x - start.x, 40, 1e-3);
    for (MeshRenderer* r : {particles, mesh}) {
        ASSERT_TRUE(r->hasMaterialInstance()) << r->sceneObject()->name();
        EXPECT_EQ(r->material().GetVector(RendererRectMask2D::CLIP_RECT), expected);
    }
    EXPECT_FALSE(hidden->hasMaterialInstance());  // inactive objects are left out
    EXPECT_FALSE(shared->HasVector("_ClipRect"));  // each renderer writes its own instance
}

TEST_F(RendererRectMask2DTest, LaterRenderersNeedARefreshAndDisablingClipsEverything) {
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    clipRect->SetAnchoredPosition({-20, 0});
    f.Step();
    MeshRenderer* late = Renderer("late", clipRect, true);
    f.Step();
    EXPECT_FALSE(late->hasMaterialInstance());
    clip->RefreshMaterialRect();
    EXPECT_EQ(late->material().GetVector("_ClipRect"), WorldMinMax(clipRect));

    clip->SetEnabled(false);
    EXPECT_FALSE(ClipperRegistry::Instance().IsRegistered(clip));
    EXPECT_EQ(clip->m_LastRect, Rect{});
    for (MeshRenderer* r : {particles, mesh, late}) EXPECT_EQ(r->material().GetVector("_ClipRect"), (Vector4{0, 0, 0, 0}));
    // A disabled clip is not run by the canvas update.
    clipRect->SetAnchoredPosition({30, 0});
    f.Step();
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), (Vector4{0, 0, 0, 0}));
    // Enabling takes the rectangle again without writing it.
    clip->SetEnabled(true);
    EXPECT_EQ(clip->m_LastRect, clip->worldRect());
    f.Step();
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), (Vector4{0, 0, 0, 0}));
}

TEST_F(RendererRectMask2DTest, DestroyedClipLeavesTheRegistry) {
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    SceneObject::Destroy(clipRect->sceneObject());
    f.Step(2);
    EXPECT_FALSE(ClipperRegistry::Instance().IsRegistered(clip));
}

TEST_F(RendererRectMask2DTest, ScriptsRefreshAndRunTheClip) {
    platform::script::ScriptEnv env;
    BindRendererRectMask2D(env);
    auto* clip = clipRect->sceneObject()->AddComponent<RendererRectMask2D>();
    env.SetGlobal("clip", clip);
    env.DoString("clip:RefreshMaterialRect(); name = RendererRectMask2D.CLIP_RECT");
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), WorldMinMax(clipRect));
    clipRect->SetSizeDelta({60, 60});
    env.DoString("clip:PerformClipping()");
    EXPECT_EQ(mesh->material().GetVector("_ClipRect"), WorldMinMax(clipRect));
    lua_getglobal(env.state(), "name");
    EXPECT_STREQ(lua_tostring(env.state(), -1), "_ClipRect");
    lua_pop(env.state(), 1);
}

}  // namespace
