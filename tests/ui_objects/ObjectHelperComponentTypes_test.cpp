#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/templates/Template.h"
#include "ui/effects/CameraShakeComponent.h"
#include "ui/objects/GameObjectExtention.h"
#include "ui/objects/ObjectHelperComponentTypes.h"

using platform::engine::SceneObject;
using GOE = GameObjectExtention;

namespace {

TEST(ObjectHelperComponentTypes, TemplatesBuildTheComponentsAndCopiesKeepTheirSettings) {
    kdvtest::EngineFixture fx;
    ObjectHelperComponentTypes::Register();
    auto tree = platform::engine::Template::Parse(R"({
        "name": "Chest",
        "components": [
            {"type": "Animation", "fields": {"clips": [{"name": "open", "length": 2}, {"name": "shut", "length": 1}], "clip": "shut"}},
            {"type": "Animator", "fields": {"updateMode": 2, "clips": [{"name": "idle", "length": 1.5}]}},
            {"type": "CameraShakeComponent", "fields": {"time": 0.25, "vibrato": 4}}
        ]
    })",
                                                  "chest");
    ASSERT_NE(tree, nullptr);
    SceneObject* chest = tree->Instantiate();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetComponent<platform::engine::Animation>()->clip(), "shut");
    EXPECT_FLOAT_EQ(GOE::GetAnimatorTimeWithClipName(chest, "idle"), 1.5f);

    SceneObject* parent = SceneObject::Create("room");
    SceneObject* copy = GOE::AddChild(parent, chest, false);
    auto* shake = copy->GetComponent<CameraShakeComponent>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->time, 0.25f);
    EXPECT_EQ(shake->vibrato, 4);
    auto* animation = copy->GetComponent<platform::engine::Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->GetState("open"), nullptr);
    EXPECT_FLOAT_EQ(animation->GetState("open")->length, 2);
    EXPECT_EQ(copy->GetComponent<platform::engine::Animator>()->updateMode(),
              platform::engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_FALSE(fx.log.Contains("has no copier"));
}

TEST(ObjectHelperComponentTypes, AComponentWithoutACopierIsLeftOutWithOneWarning) {
    kdvtest::EngineFixture fx;
    struct Unknown : platform::engine::Component {};
    SceneObject* templ = SceneObject::Create("odd");
    templ->AddComponent<Unknown>();
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* a = GOE::AddChild(parent, templ, false);
    GOE::AddChild(parent, templ, false);
    EXPECT_EQ(a->GetComponent<Unknown>(), nullptr);
    EXPECT_EQ(fx.log.CountContaining("has no copier"), 1u);
}

}  // namespace
