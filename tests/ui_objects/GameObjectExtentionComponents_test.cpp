/*
 * Checks the helpers that add or configure components on a scene object. Some reuse a component
 * that is already there, so a repeated call changes its settings, while the box collider helper
 * adds a new one on every call. The timed helpers, AutoDestroy and DoShake, are followed over
 * stepped frames until their effect has ended.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/AutoDestroy.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "ui/effects/CameraShakeComponent.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::Ref;
using platform::engine::SceneObject;
using GOE = GameObjectExtention;

namespace {

struct Components : ::testing::Test {
    kdvtest::EngineFixture fx;
};

TEST_F(Components, GetOrAddFindsTheExistingComponentBeforeAddingOne) {
    SceneObject* obj = SceneObject::Create("obj");
    // The type is passed as a value here; the template form further down must find the same
    // component.
    auto type = GOE::ComponentType::Of<platform::engine::SortingGroup>();
    auto* first = GOE::GetOrAddComponent(obj, type);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GOE::GetOrAddComponent(obj, type), first);
    EXPECT_EQ(GOE::GetOrAddComponent<platform::engine::SortingGroup>(obj), first);
    // Three lookups have been made by now, and one component exists.
    EXPECT_EQ(obj->GetComponents<platform::engine::SortingGroup>().size(), 1u);
    GOE::AddSortingGroupComponent(obj, 7);
    EXPECT_EQ(obj->GetComponent<platform::engine::SortingGroup>()->sortingOrder, 7);
}

TEST_F(Components, RendererOrderReachesActiveDescendantsOnly) {
    SceneObject* root = SceneObject::Create("root");
    auto* own = root->AddComponent<platform::engine::Renderer>();
    SceneObject* on = SceneObject::Create("on");
    on->transform().SetParent(&root->transform());
    auto* onR = on->AddComponent<platform::engine::Renderer>();
    SceneObject* off = SceneObject::Create("off");
    off->transform().SetParent(&root->transform());
    auto* offR = off->AddComponent<platform::engine::Renderer>();
    // Must happen before SetRendererOrder, because the helper looks at the active state at the
    // time of the call and skips this child.
    off->SetActive(false);
    GOE::SetRendererOrder(root, 3, 40);
    // The root's own renderer is included along with the active child: both get layer 3 and order
    // 40.
    for (auto* r : {own, onR}) {
        EXPECT_EQ(r->sortingLayerID, 3);
        EXPECT_EQ(r->sortingOrder, 40);
    }
    EXPECT_EQ(offR->sortingOrder, 0);
}

TEST_F(Components, AddBoxColliderAlwaysAddsANewOne) {
    SceneObject* obj = SceneObject::Create("obj");
    // The first three numbers are the size and the last three the centre.
    auto* a = GOE::AddBoxCollider(obj, 1, 2, 3, 4, 5, 6);
    auto* b = GOE::AddBoxCollider(obj, 1, 1, 1, 0, 0, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(obj->GetComponents<platform::engine::BoxCollider>().size(), 2u);
    EXPECT_EQ(a->size, platform::engine::Vector3(1, 2, 3));
    EXPECT_EQ(a->center, platform::engine::Vector3(4, 5, 6));
}

TEST_F(Components, AutoDestroyTakesWholeSecondsOfScaledTime) {
    SceneObject* obj = SceneObject::Create("obj");
    // The reference turns false once the object is destroyed; the raw pointer would give no such
    // sign.
    Ref<SceneObject> ref(obj);
    GOE::AutoDestroy(obj, 2);
    GOE::AutoDestroy(obj, 1);  // the same component, time changed
    // The leading colons name the component type, as opposed to the helper function of the same
    // name.
    EXPECT_EQ(obj->GetComponents<::AutoDestroy>().size(), 1u);
    EXPECT_EQ(obj->GetComponent<::AutoDestroy>()->time, 1.0f);
    // 0.5 s is still within the new limit of 1 s. Seven more frames reach 1.2 s, past that limit
    // but short of the first call's 2 s, so the object's end shows that the second time applies.
    fx.Step(5, 0.1);
    EXPECT_TRUE(ref);
    fx.Step(7, 0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Components, DoShakeStartsAShakeWithTheGivenSettings) {
    SceneObject* obj = SceneObject::Create("cam");
    obj->transform().SetPosition({1, 2, 3});
    // The settings are also stored on the component, so a later PlayShake without arguments would
    // use them.
    GOE::DoShake(obj, 0.5f, 2, 20);
    auto* shake = obj->GetComponent<CameraShakeComponent>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->time, 0.5f);
    EXPECT_EQ(shake->shakeRange, 2.0f);
    EXPECT_EQ(shake->vibrato, 20);
    EXPECT_EQ(shake->shakingCount, 1);
    fx.Step(10, 0.02);
    EXPECT_NE(obj->transform().position(), platform::engine::Vector3(1, 2, 3));
    // Together with the 0.2 s above this makes 0.8 s, past the 0.5 s shake, so the object is back
    // at its exact start.
    fx.Step(30, 0.02);
    EXPECT_EQ(shake->shakingCount, 0);
    EXPECT_EQ(obj->transform().position(), platform::engine::Vector3(1, 2, 3));
}

}  // namespace
