#pragma once
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "core/timers/Timer.h"
#include "minigames/runner/CRCollisionHandler.h"
#include "minigames/runner/CREntity.h"
#include "minigames/runner/CRSoldier.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "platform/engine/animation/Joint.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace runnertest {

using platform::engine::SceneObject;
using platform::engine::Transform;
using platform::engine::Vector3;

// A fresh engine per test and the runner objects as the level templates would build them.
struct RunnerFixture : ::testing::Test, kdvtest::EngineFixture {
    RunnerFixture() { Timer::ResetForTests(); }
    ~RunnerFixture() override { Timer::ResetForTests(); }

    static constexpr double kFrame = 0.1;
    void Frames(int n) { Step(n, kFrame); }

    // An entity on a trigger sphere (radius 0.5) with a kinematic body, at (x, 0, z).
    CR::Entity* MakeEntity(const std::string& name, float x, float z, bool withBody = true) {
        auto* obj = SceneObject::Create(name);
        obj->transform().SetPosition({x, 0, z});
        auto* sphere = obj->AddComponent<platform::engine::SphereCollider>();
        sphere->isTrigger = true;
        if (withBody) obj->AddComponent<platform::engine::Rigidbody>()->isKinematic = true;
        return obj->AddComponent<CR::Entity>();
    }

    // A soldier: body, spring joint and solid capsule on the object, trigger capsule on a child.
    CR::Soldier* MakeSoldier(const std::string& name, const Vector3& at, float radius = 0.5f) {
        auto* obj = SceneObject::Create(name);
        obj->transform().SetPosition(at);
        obj->AddComponent<platform::engine::Rigidbody>();
        obj->AddComponent<platform::engine::SpringJoint>();
        auto* solid = obj->AddComponent<platform::engine::CapsuleCollider>();
        solid->radius = radius;
        auto* child = SceneObject::Create(name + "_trigger");
        child->transform().SetParent(&obj->transform(), false);
        auto* trigger = child->AddComponent<platform::engine::CapsuleCollider>();
        trigger->isTrigger = true;
        trigger->radius = radius;
        return obj->AddComponent<CR::Soldier>();
    }

    // A group with its "Anchor" and "Indicator" children.
    CR::SoldierGroup* MakeGroup(const Vector3& at = {0, 0, 0}) {
        auto* obj = SceneObject::Create("Group");
        obj->transform().SetPosition(at);
        for (const char* child : {"Anchor", "Indicator"}) {
            auto* c = SceneObject::Create(child);
            c->transform().SetParent(&obj->transform(), false);
        }
        return obj->AddComponent<CR::SoldierGroup>();
    }
};

}  // namespace runnertest
