// 64 large sprites over 4 textures turned into instanced quads (one shared material, one
// texture-array slice per texture, per-sprite values in property blocks), beside the floor
// the instancing replaces: a quad per sprite drawing with its own material copy holding the
// same three values.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/effects/InstancedSpriteRenderer.h"

namespace {

using platform::engine::Material;
using platform::engine::SceneObject;
using platform::engine::Texture2D;

constexpr int kSprites = 64;
constexpr int kTextures = 4;

// Assets shared by all sprites of one benchmark run. The engine is the first member, so it is
// built before the assets and destroyed after them.
struct Setup {
    platform::engine::Engine engine;
    std::vector<std::shared_ptr<platform::engine::Sprite>> sprites;
    std::shared_ptr<Material> instanced = std::make_shared<Material>("Sprites/Instanced");
    platform::engine::MeshPtr quad = std::make_shared<platform::engine::Mesh>("Quad");
    Setup() {
        for (int t = 0; t < kTextures; ++t) {
            auto sprite = std::make_shared<platform::engine::Sprite>();
            sprite->texture = std::make_shared<Texture2D>(1024, 1024);
            sprite->rect = {0, 0, 256, 256};
            sprite->pivot = {128, 0};
            // The 256-pixel rect on a 1024-pixel texture spans 256 / 1024 = 0.25 in each
            // direction. The corners run in two rows, v = 0.25 first and then v = 0, so a
            // reordering here would flip the sprite.
            sprite->uv = {{0, 0.25f}, {0.25f, 0.25f}, {0, 0}, {0.25f, 0}};
            sprites.push_back(sprite);
        }
    }
};

// Times object creation, component set-up and the SpriteInstancedSettings call together, for a
// batch of 64 sprites per iteration.
void BM_InstancedSpriteSettings(benchmark::State& state) {
    Setup setup;
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            SceneObject* go = SceneObject::Create("tree");
            // Sprites 0, 4, 8 and so on share the first texture, so each of the 4 textures serves
            // 16 of the 64 objects.
            go->AddComponent<platform::engine::SpriteRenderer>()->sprite = setup.sprites[i % kTextures];
            auto* r = go->AddComponent<InstancedSpriteRenderer>();
            // Mesh and material are assigned before SpriteInstancedSettings, so the call finds
            // them in place.
            r->quadMesh = setup.quad;
            r->SpriteInstancedMat = setup.instanced;
            r->SpriteInstancedSettings();
            made.push_back(go);
        }
        // Tear-down stays out of the measured time. The batch is destroyed before the next one is
        // made, and the list is cleared because its pointers are dead by then.
        state.PauseTiming();
        for (SceneObject* go : made) SceneObject::DestroyImmediate(go);
        made.clear();
        state.ResumeTiming();
    }
    // Counts sprites rather than batches: 10 iterations report 640 items.
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_InstancedSpriteSettings);

// Does the same batch with a child quad per sprite, so the two benchmarks' item rates can be
// compared directly.
void BM_Floor_MaterialCopyPerSprite(benchmark::State& state) {
    Setup setup;
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            SceneObject* go = SceneObject::Create("tree");
            go->AddComponent<platform::engine::SpriteRenderer>()->sprite = setup.sprites[i % kTextures];
            SceneObject* child = SceneObject::Create("tree_mesh");
            child->transform().SetParent(&go->transform(), false);
            child->AddComponent<platform::engine::MeshFilter>()->sharedMesh = setup.quad;
            auto* renderer = child->AddComponent<platform::engine::MeshRenderer>();
            renderer->sharedMaterial = setup.instanced;
            // The values must go into this renderer's own material. Written to the shared one,
            // they would be overwritten by each following sprite.
            Material& own = renderer->material();
            own.SetTexture("_MainTex", setup.sprites[i % kTextures]->texture);
            // These constants are tied to the sprites built in Setup: 256 / 100 = 2.56 for the
            // size, 128 / 100 = 1.28 for the pivot, and below a UV size of 0.25 at origin 0. A
            // change to the rect, pivot or UVs there has to be repeated here.
            own.SetVector("_Pivot", {2.56f, 2.56f, 0, 1.28f});
            own.SetVector("_NewUV", {0.25f, 0.25f, 0, 0});
            made.push_back(go);
        }
        state.PauseTiming();
        for (SceneObject* go : made) SceneObject::DestroyImmediate(go);
        made.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Floor_MaterialCopyPerSprite);

}  // namespace
