// Destroying a component at once: its hooks run, it leaves the frame passes, and nothing
// touches it after the object lets go of it (the address sanitizer build checks the last).
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

struct Counting : platform::engine::Component {
    int* updates = nullptr;
    int* destroyed = nullptr;
    void Update() override { ++*updates; }
    void OnDestroy() override { ++*destroyed; }
};

}  // namespace

TEST(DestroyImmediateComponent, LeavesTheFramePassesAndItsObjectAtOnce) {
    kdvtest::EngineFixture fx;
    int updates = 0, destroyed = 0;
    auto* obj = platform::engine::SceneObject::Create("holder");
    for (int i = 0; i < 3; ++i) {
        auto* c = obj->AddComponent<Counting>();
        c->updates = &updates;
        c->destroyed = &destroyed;
    }
    fx.Step();
    EXPECT_EQ(updates, 3);
    platform::engine::SceneObject::DestroyImmediate(obj->GetComponent<Counting>());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(obj->GetComponents<Counting>().size(), 2u);
    fx.Step();
    EXPECT_EQ(updates, 5);
}
