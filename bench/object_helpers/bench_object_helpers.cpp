// Hot paths of the object helpers, each beside its floor:
//  - FindChildByName over a wide tree, floor: a plain pre-order walk comparing names;
//  - AddChild of a small item (a copy of a ten-object tree), floor: making ten bare objects;
//  - one frame of 1000 baked-skinning players, floor: 1000 float additions.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena/skinning/GPUSkinningPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::SceneObject;
using platform::engine::Transform;

namespace {

// 10 x 10 x 10 objects below one root; the target is the last leaf.
SceneObject* WideTree() {
    // Makes 1 + 10 + 100 + 1000 = 1111 objects. The target comes last in pre-order, so a pre-order
    // search has to look at all 1110 descendants before it succeeds.
    SceneObject* root = SceneObject::Create("root");
    for (int a = 0; a < 10; ++a) {
        SceneObject* na = SceneObject::Create("a" + std::to_string(a));
        na->transform().SetParent(&root->transform(), false);
        for (int b = 0; b < 10; ++b) {
            SceneObject* nb = SceneObject::Create("b" + std::to_string(b));
            nb->transform().SetParent(&na->transform(), false);
            for (int c = 0; c < 10; ++c) {
                // True for one leaf only. The other names repeat across branches, but "target" is
                // unique, so both searches must end at the same object.
                const bool last = a == 9 && b == 9 && c == 9;
                SceneObject* nc = SceneObject::Create(last ? "target" : "c" + std::to_string(c));
                nc->transform().SetParent(&nb->transform(), false);
            }
        }
    }
    return root;
}

// Compares each child before going down into it, and returns at the first match without visiting
// later siblings. The starting object itself is not compared, and null means that no descendant
// has the name.
SceneObject* Walk(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        if (child->sceneObject()->name() == name) return child->sceneObject();
        if (SceneObject* found = Walk(*child, name)) return found;
    }
    return nullptr;
}

// The engine is created before the tree, since the scene objects live in it, and the tree is built
// once outside the timed loop.
void BM_FindChildByName(benchmark::State& state) {
    platform::engine::Engine engine;
    SceneObject* root = WideTree();
    for (auto _ : state) benchmark::DoNotOptimize(GameObjectExtention::FindChildByName(root, "target"));
}
BENCHMARK(BM_FindChildByName);

void BM_FindChildByName_Floor_PlainWalk(benchmark::State& state) {
    platform::engine::Engine engine;
    SceneObject* root = WideTree();
    for (auto _ : state) benchmark::DoNotOptimize(Walk(root->transform(), "target"));
}
BENCHMARK(BM_FindChildByName_Floor_PlainWalk);

// The template for the copies: a root with a box collider and nine direct children, ten objects in
// all.
SceneObject* Item() {
    SceneObject* item = SceneObject::Create("Item");
    item->AddComponent<platform::engine::BoxCollider>();
    for (int i = 0; i < 9; ++i) {
        SceneObject* part = SceneObject::Create("part" + std::to_string(i));
        part->transform().SetParent(&item->transform(), false);
    }
    return item;
}

// The copy is destroyed within the iteration, so the parent is empty again for the next one and
// its child list does not grow. The time therefore covers making and destroying, as in the floor
// below.
void BM_AddChild(benchmark::State& state) {
    platform::engine::Engine engine;
    SceneObject* parent = SceneObject::Create("list");
    SceneObject* templ = Item();
    int made = 0;
    for (auto _ : state) {
        SceneObject* copy = GameObjectExtention::AddChild(parent, templ, false);
        SceneObject::DestroyImmediate(copy);
        ++made;
    }
    state.SetItemsProcessed(made);
}
BENCHMARK(BM_AddChild);

// Keeps the creation, parenting and destruction of ten objects but leaves out the collider and the
// reading of a template, so the gap to BM_AddChild is the cost of copying.
void BM_AddChild_Floor_TenBareObjects(benchmark::State& state) {
    platform::engine::Engine engine;
    SceneObject* parent = SceneObject::Create("list");
    int made = 0;
    for (auto _ : state) {
        SceneObject* item = SceneObject::Create("Item");
        item->transform().SetParent(&parent->transform(), false);
        for (int i = 0; i < 9; ++i) SceneObject::Create("part")->transform().SetParent(&item->transform(), false);
        SceneObject::DestroyImmediate(item);
        ++made;
    }
    state.SetItemsProcessed(made);
}
BENCHMARK(BM_AddChild_Floor_TenBareObjects);

void BM_GPUSkinningFrame1000(benchmark::State& state) {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    // At 1/60 s per update the 0.5 s "attack" clip is over after about 30 updates, as it does not
    // loop. In a long run, then, half the players are mostly timed past their end while the "idle"
    // half keeps looping.
    anim->clips = {{"idle", 1.0f, 30, GPUSkinningWrapMode::Loop}, {"attack", 0.5f, 30, GPUSkinningWrapMode::Once}};
    // All players share one animation through the shared pointer; only the playback state is
    // separate for each.
    std::vector<GPUSkinningPlayer> players(1000, GPUSkinningPlayer(anim));
    for (size_t i = 0; i < players.size(); ++i) players[i].Play(i % 2 ? "idle" : "attack");
    for (auto _ : state) {
        for (auto& p : players) p.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(players.data());
    }
}
BENCHMARK(BM_GPUSkinningFrame1000);

void BM_GPUSkinningFrame1000_Floor_FloatAdds(benchmark::State& state) {
    std::vector<float> times(1000, 0.0f);
    for (auto _ : state) {
        for (auto& t : times) t += 1.0f / 60.0f;
        // Makes the array count as used, so the compiler cannot drop the additions.
        benchmark::DoNotOptimize(times.data());
    }
}
BENCHMARK(BM_GPUSkinningFrame1000_Floor_FloatAdds);

}  // namespace
