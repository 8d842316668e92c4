/*
 * Builds runner objects from JSON templates and drives them from Lua to check that the component
 * types, fields and bindings reach the native code. The script tests put native pointers into the
 * environment as globals, run a chunk that configures them, step the engine in 0.1 s frames and
 * read the outcome from Lua, from C++ or from both. Component types have to be registered before a
 * template that names them is built, and the bindings have to be in place before a chunk uses
 * them.
 */
#include "RunnerFixture.h"
#include "minigames/runner/CRCameraController.h"
#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/CRObjectTriggerEvent.h"
#include "minigames/runner/CRSceneController.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "minigames/runner/RunnerComponentTypes.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/HotPatch.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "ui/objects/GameObjectExtention_lua.h"

using namespace runnertest;

namespace {

// A soldier, a group and an obstacle as the level templates carry them.
constexpr const char* kSoldier = R"({
  "name": "Soldier",
  "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true}},
    {"type": "SpringJoint", "fields": {"spring": 3}},
    {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8}},
    {"type": "CR.Soldier"}
  ],
  "children": [
    {"name": "Trigger", "components": [{"type": "CapsuleCollider", "fields": {"isTrigger": true, "radius": 0.5}}]}
  ]
})";
// The collider sits on the Anchor child, so the group's collision handler ends up there and not on
// the group object.
constexpr const char* kGroup = R"({
  "name": "Group",
  "components": [{"type": "CR.SoldierGroup", "fields": {"ANCHOR_SPEED": 20}}],
  "children": [
    {"name": "Anchor", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}}]},
    {"name": "Indicator"}
  ]
})";
// The ref in activeObject names the Light child and is resolved to that object when the template
// is built. The start at (1, 0, 5) puts the saw in the way of a runner walking along x = 1.
constexpr const char* kSaw = R"({
  "name": "Saw",
  "components": [
    {"type": "SphereCollider", "fields": {"isTrigger": true}},
    {"type": "CR.CRObjectMotion", "fields": {"autoStart": true, "initialPos": [1, 0, 5], "positionSpeed": [0, 0, 2],
      "activeTime": 1, "activeInterval": 1, "activeObject": {"ref": "Light"}}},
    {"type": "CR.CRObjectTriggerEvent", "fields": {"triggerTag": 3, "triggerEventType": 7}},
    {"type": "CR.Entity"}
  ],
  "children": [{"name": "Light"}]
})";

// On teardown the destructor body runs first, then env goes, then the engine in the base, so the
// script environment is closed while the engine still exists.
struct Scripts : RunnerFixture {
    platform::script::ScriptEnv env;
    Scripts() {
        RunnerComponentTypes::Register();
        BindRunner(env);
    }
    // Hot patches are cleared through a static call and do not belong to env, so without this a
    // patch could carry over into the next test.
    ~Scripts() override { platform::script::HotPatch::ClearAll(); }
    // The comparison with true is strict: an expression that yields nil, a number or an object
    // counts as false, so callers must write expressions that give a real boolean. The value
    // passes through the Lua global named result, which scripts should leave alone.
    bool Eval(const std::string& expression) {
        env.DoString("result = " + expression);
        return platform::script::Call<bool>(env.LoadString("return result == true"));
    }
    SceneObject* Make(const char* text) { return platform::engine::Template::Parse(text)->Instantiate(); }
};

TEST_F(Scripts, TemplatesBuildTheRunnerPartsAndCopiesKeepThem) {
    auto* soldierObj = Make(kSoldier);
    auto* soldier = soldierObj->GetComponent<CR::Soldier>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(soldier->mRB && soldier->mRB->isKinematic);
    ASSERT_TRUE(soldier->mTriggerCollider);
    EXPECT_TRUE(soldier->mTriggerCollider->isTrigger);
    EXPECT_FLOAT_EQ(soldier->mCollisionCollider->radius, 0.4f);
    // The handler belongs on the object that owns the trigger collider, here the child, while the
    // solid capsule stays on the soldier itself.
    EXPECT_EQ(soldier->mCollisionHandler->sceneObject()->name(), "Trigger");

    auto* group = Make(kGroup)->GetComponent<CR::SoldierGroup>();
    EXPECT_EQ(group->ANCHOR_SPEED, 20);
    ASSERT_TRUE(group->mCollisionHandler);  // the anchor has a collider
    EXPECT_EQ(group->mCollisionHandler->sceneObject(), group->mAnchor->sceneObject());

    auto* saw = Make(kSaw);
    auto* motion = saw->GetComponent<CR::CRObjectMotion>();
    EXPECT_EQ(motion->activeObject.Get(), saw->transform().Find("Light")->sceneObject());
    EXPECT_EQ(saw->GetComponent<CR::CRObjectTriggerEvent>()->triggerEventType, CREnum::ETriggerEventType::Occupy);

    // A copy has to point inside itself: activeObject must become the copy's own Light, or the
    // copied saw would switch the light of the original.
    auto* copy = platform::engine::ObjectCopy::Instantiate(*saw);
    auto* copied = copy->GetComponent<CR::CRObjectMotion>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->initialPos, Vector3(1, 0, 5));
    EXPECT_EQ(copied->activeObject.Get(), copy->transform().Find("Light")->sceneObject());
    auto* soldierCopy = platform::engine::ObjectCopy::Instantiate(*soldierObj)->GetComponent<CR::Soldier>();
    ASSERT_NE(soldierCopy, nullptr);
    EXPECT_TRUE(soldierCopy->mTriggerCollider && soldierCopy->mTriggerCollider->isTrigger);
}

TEST_F(Scripts, ScriptsMoveAnEntityAndHearItsContactsByTag) {
    auto* runner = Make(kSoldier)->GetComponent<CR::Soldier>();
    auto* saw = Make(kSaw);
    env.SetGlobal("runner", static_cast<CR::Entity*>(runner));
    env.SetGlobal("saw", saw->GetComponent<CR::Entity>());
    // The mask 6 is 2 + 4, so the saw's tag 4 passes it. Each contact is stored as id * 100 + tag,
    // which packs both callback arguments into one number: 9 and 4 give 904. The speed of -20
    // counts as 20, so the 10 units take five frames and lead straight through the saw.
    env.DoString(R"(
        arrived, hits, leaves = 0, {}, {}
        runner:SetData(1, 1)
        runner:Prepare()
        saw:SetData(9, 4)
        runner:RegisterCollideData(6, function(id, tag) hits[#hits + 1] = id * 100 + tag end,
                                      function(id, tag) leaves[#leaves + 1] = id * 100 + tag end)
        runner:InitPosition(1, 0, 0, true)
        runner:StartMove(1, 10, -20, function() arrived = arrived + 1 end)
    )");
    EXPECT_TRUE(Eval("runner.ID == 1"));
    Frames(8);
    EXPECT_TRUE(Eval("arrived == 1"));
    EXPECT_TRUE(Eval("#hits == 1 and hits[1] == 904"));
    EXPECT_TRUE(Eval("#leaves == 1 and leaves[1] == 904"));
    EXPECT_TRUE(platform::engine::math::Approximately(runner->transform().position(), Vector3(1, 0, 10)));

    // The way back crosses the saw's path again, but with the contact data cleared the hit count
    // must stay at 1. The nil shows that a move needs no arrival callback.
    env.DoString("runner:ClearCollideData() runner:StartMove(1, 0, 20, nil)");
    Frames(8);
    EXPECT_TRUE(Eval("#hits == 1"));
    env.DoString("runner:Release()");
    // Release switches the trigger off, so a released soldier takes no further part in contacts.
    EXPECT_FALSE(runner->mTriggerCollider->enabled());
}

TEST_F(Scripts, ScriptsLeadTheCrowdRallyAndRootIt) {
    auto* group = Make(kGroup)->GetComponent<CR::SoldierGroup>();
    auto* soldier = Make(kSoldier)->GetComponent<CR::Soldier>();
    auto* ship = SceneObject::Create("ship");
    ship->transform().SetPosition({0, 0, 30});
    env.SetGlobal("group", group);
    env.SetGlobal("soldier", soldier);
    env.SetGlobal("ship", &ship->transform());
    // The soldier gets its data and colliders before it is attached, and it joins the group before
    // the rally starts.
    env.DoString(R"(
        soldier:SetData(5, 1)
        soldier:PrepareCollider(0.4, 0.5, 0)
        soldier:AttachGroup(group)
        group:SetPhysicsConst(0.5)
        group:StartRally(CR.EMoveType.Target, 2, 6, 10, 30)
    )");
    EXPECT_TRUE(Eval("not group.Rigidbody.useGravity and group.Rigidbody.isKinematic"));
    EXPECT_EQ(group->mSoldiers.size(), 1u);
    Frames(3);
    // A rally type of 0 means that the rally has ended. The target's z of 6 shows on the group
    // itself and its x of 2 on the anchor.
    EXPECT_EQ(group->mRallyType, 0);
    EXPECT_NEAR(group->transform().position().z, 6, 1e-4f);
    EXPECT_NEAR(group->mAnchor->position().x, 2, 1e-4f);
    // Rooting takes effect over the following frames, and the attached soldier is moved under the
    // ship along with its group.
    env.DoString("group:SetRoot(ship, 0, -2)");
    Frames(12);
    EXPECT_EQ(group->transform().parent(), &ship->transform());
    EXPECT_EQ(soldier->transform().parent(), &ship->transform());
    // The group leaves the ship before it is released, which is why its parent is null afterwards,
    // and detaching the soldier takes it off the group's list.
    env.DoString("group:ClearRoot() soldier:DetachGroup() group:Release()");
    EXPECT_EQ(group->transform().parent(), nullptr);
    EXPECT_TRUE(group->mSoldiers.empty());
}

TEST_F(Scripts, ScriptsDriveTheTrackTheCameraAndTheObstacles) {
    auto* track = SceneObject::Create("Track")->AddComponent<CR::SceneController>();
    auto* camObj = SceneObject::Create("Camera");
    camObj->transform().SetPosition({0, 10, -8});
    auto* follow = camObj->AddComponent<CR::CameraController>();
    auto* crowd = SceneObject::Create("Crowd");
    auto* saw = Make(kSaw);
    env.SetGlobal("track", track);
    env.SetGlobal("follow", follow);
    env.SetGlobal("crowd", &crowd->transform());
    env.SetGlobal("motion", saw->GetComponent<CR::CRObjectMotion>());
    // The camera takes its target while the crowd is still at z 0, so it keeps a z offset of -8. A
    // Lua table with x, y and z is accepted for a vector field, and Init starts the saw from its
    // initialPos with the new speed.
    env.DoString(R"(
        track:StartMarch(-5)
        follow:SetTarget(crowd)
        follow:SetLock(2)
        follow:StartFollow()
        motion.positionSpeed = {x = 1, y = 0, z = 0}
        motion.angularSpeed = 0
        motion:Init()
    )");
    crowd->transform().SetPosition({0, 0, 5});
    Frames(5);
    EXPECT_FLOAT_EQ(track->transform().position().z, -2.5f);
    // The crowd stands at 5, but the lock holds the follow at 2, giving -8 + 2 = -6. Once the lock
    // is cleared, one frame is enough to reach -8 + 5 = -3.
    EXPECT_FLOAT_EQ(camObj->transform().position().z, -6);
    // Half a second at speed 1 is added to the initial x of 1.
    EXPECT_NEAR(saw->transform().localPosition().x, 1.5f, 1e-3f);
    EXPECT_FALSE(saw->transform().Find("Light")->sceneObject()->activeSelf());  // blinking: off first
    env.DoString("follow:ClearLock() track:StopMarch() motion:Release()");
    Frames(1);
    EXPECT_FLOAT_EQ(camObj->transform().position().z, -3);
    EXPECT_TRUE(Eval("motion.activeTime == 1 and motion.activeObject ~= nil"));
}

TEST_F(Scripts, ExtentionHelpersAndEnumsReachTheScripts) {
    auto* top = SceneObject::Create("top");
    auto* child = SceneObject::Create("child");
    child->transform().SetParent(&top->transform(), false);
    env.SetGlobal("top", top);
    env.DoString(R"(
        CRExtention.SetLayer(top, 9, true)
        found = CRExtention.FindDirect(top, "child")
        missing = CRExtention.FindDirect(top, "nothing")
        spin = CRExtention.DOLocalRotate(top, 0, 90, 0, 1, function() spun = true end, 0, 0, 1, 0)
    )");
    EXPECT_EQ(child->layer(), 9);
    EXPECT_TRUE(Eval("found ~= nil and missing == nil and spin ~= nil"));
    EXPECT_TRUE(Eval("CRExtention.is_nil(nil) and not CRExtention.is_nil(found)"));
    EXPECT_TRUE(Eval("CREnum.ETriggerEventType.OtherEvent_9 == 16 and CREnum.ETriggerTag.Tag_9 == 9"));
    // The turn lasts 1 s, so 11 frames run just past its end and let the completion callback fire.
    Frames(11);
    EXPECT_TRUE(Eval("spun"));
    env.DoString("CRExtention.Destroy(found)");
    // Destruction is complete after the next frame. Lua still holds a non-nil value for the object
    // then, so scripts have to ask is_nil instead of comparing with nil.
    Frames(1);
    EXPECT_TRUE(Eval("CRExtention.is_nil(found)"));
}

TEST_F(Scripts, AfterTheObjectHelpersSceneObjectsGetTheExtensionMethods) {
    platform::script::ScriptEnv withHelpers;
    // The object helpers are bound before the runner, and that order lets BindRunner add its
    // functions as methods, so that top:SetLayer works as well as CRExtention.SetLayer(top).
    KDV::UI::BindGameObjectExtention(withHelpers);
    BindRunner(withHelpers);
    auto* top = SceneObject::Create("top");
    SceneObject::Create("child")->transform().SetParent(&top->transform(), false);
    withHelpers.SetGlobal("top", top);
    withHelpers.DoString("top:SetLayer(4, true) found = top:FindDirect('child') gone = found:is_nil()");
    EXPECT_EQ(top->transform().GetChild(0)->sceneObject()->layer(), 4);
    // Eval works on the fixture's own env, so results from this second environment have to be read
    // with direct calls.
    EXPECT_FALSE(platform::script::Call<bool>(withHelpers.LoadString("return gone")));
    EXPECT_TRUE(platform::script::Call<bool>(withHelpers.LoadString("return found ~= nil")));
}

}  // namespace
