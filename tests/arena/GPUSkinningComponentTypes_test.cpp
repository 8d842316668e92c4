#include <gtest/gtest.h>

#include "TestSupport.h"
#include "arena/GPUSkinningComponentTypes.h"
#include "arena/GPUSkinningPlayerMono.h"
#include "platform/engine/Template.h"
#include "ui/GameObjectExtention.h"

using platform::engine::SceneObject;
using GOE = GameObjectExtention;

TEST(GPUSkinningComponentTypes, ATemplateUnitPlaysItsDefaultClipAndCopiesShareTheAnimation) {
    kdvtest::EngineFixture fx;
    GPUSkinningComponentTypes::Register();
    auto tree = platform::engine::Template::Parse(R"({
        "name": "Archer",
        "components": [{"type": "GPUSkinningPlayerMono", "fields": {
            "clips": [{"name": "idle", "length": 1}, {"name": "shoot", "length": 0.6, "wrapMode": 0}],
            "defaultPlayingClipIndex": 1}}]
    })", "archer");
    ASSERT_NE(tree, nullptr);
    SceneObject* archer = tree->Instantiate();
    SceneObject* copy = GOE::AddChild(SceneObject::Create("squad"), archer, false);
    fx.Step();
    for (SceneObject* o : {archer, copy}) {
        auto* mono = o->GetComponent<GPUSkinningPlayerMono>();
        ASSERT_NE(mono, nullptr);
        ASSERT_NE(mono->Player(), nullptr);
        EXPECT_EQ(mono->Player()->playingClip->name, "shoot");
        EXPECT_FLOAT_EQ(GOE::GetGPUSkinningAnimationLenght(o, 1), 0.6f);
    }
    EXPECT_EQ(archer->GetComponent<GPUSkinningPlayerMono>()->anim, copy->GetComponent<GPUSkinningPlayerMono>()->anim);
}
