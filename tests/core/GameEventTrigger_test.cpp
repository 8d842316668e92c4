/*
 * Checks how pointer input, physics contacts and animation events reach optional callbacks on
 * scene objects. The pointer fixture places a box collider before a tagged main camera, queues
 * presses and releases, and steps the engine by 0.1 s so that the callbacks run and note what
 * arrived. The contact and animation tests call the components' receiving methods directly
 * instead, and also show that an unset callback is skipped.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/events/AnimatorEvent.h"
#include "core/events/GameEventTrigger.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::SceneObject;
using platform::engine::Time;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {

struct PointerOnObject : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* target = nullptr;
    GameEventTrigger* trigger = nullptr;
    std::vector<std::string> events;
    std::vector<Vector3> longPressAt;
    // Screen point at which a press hits the collider. It depends on the camera placed in SetUp
    // and on the screen size, so changing either may turn the presses into misses.
    const Vector2 centre{960, 540};

    void SetUp() override {
        SceneObject* camObj = SceneObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 0, -10});
        camObj->AddComponent<platform::engine::Camera>();
        target = SceneObject::Create("button3d");
        target->AddComponent<platform::engine::BoxCollider>();
        trigger = GameEventTrigger::Add(&target->transform());
        // The text is kept as a bare pointer, so only literals or other long-lived strings should
        // be passed.
        auto note = [this](const char* what) {
            return GameEventTrigger::PointerCallback::FromCallable([this, what](Vector3) { events.push_back(what); });
        };
        trigger->onMouseDown = note("down");
        trigger->onMouseUp = note("up");
        trigger->onMouseDrag = note("drag");
        // Long presses go into a list of their own together with their position, so events holds
        // only down, up and drag.
        trigger->onMouseLongPress =
            GameEventTrigger::PointerCallback::FromCallable([this](Vector3 p) { longPressAt.push_back(p); });
        fx.Step();
    }
    // Queued input is handled by the step that follows, so the down callback has already run when
    // this returns.
    void Press(Vector2 at) {
        fx.engine->input().QueuePointerDown(at);
        fx.Step(1, 0.1);
    }
    void Release(Vector2 at) {
        fx.engine->input().QueuePointerUp(at);
        fx.Step(1, 0.1);
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }
};

TEST_F(PointerOnObject, AHeldPressFiresTheLongPressOnceAfterSixTenths) {
    // A second Add on the same transform hands back the component already there, so the callbacks
    // from SetUp stay in place.
    EXPECT_EQ(GameEventTrigger::Add(&target->transform()), trigger);
    Press(centre);
    EXPECT_EQ(events, std::vector<std::string>{"down"});
    fx.Step(5, 0.1);  // 0.5 s held without moving
    EXPECT_TRUE(longPressAt.empty());
    // Two more steps bring the hold to 0.7 s. That is clearly past the 0.6 s limit, so rounding in
    // the summed tenths cannot decide the result.
    fx.Step(2, 0.1);
    ASSERT_EQ(longPressAt.size(), 1u);
    EXPECT_EQ(longPressAt[0], Vector3(960, 540, 0));
    EXPECT_TRUE(trigger->mIsTriggerLongPress);
    fx.Step(10, 0.1);
    // A whole further second of holding adds nothing: one press yields one long press.
    EXPECT_EQ(longPressAt.size(), 1u);
    Release(centre);
    EXPECT_EQ(Count("up"), 1);
    // The pointer never moved, so drags are reported for holding, not for motion.
    EXPECT_GE(Count("drag"), 7);

    // A second press may fire it again.
    Press(centre);
    // The new press clears the flag in its own frame, which is what lets this hold fire again.
    EXPECT_FALSE(trigger->mIsTriggerLongPress);
    fx.Step(7, 0.1);
    EXPECT_EQ(longPressAt.size(), 2u);
}

TEST_F(PointerOnObject, TheLongPressRunsOnRealTimeWhenTheGameIsStopped) {
    Time::SetTimeScale(0);
    Press(centre);
    // A timer on scaled time would stay at zero here, yet 0.7 s of steps is enough.
    fx.Step(7, 0.1);
    EXPECT_EQ(longPressAt.size(), 1u);
}

TEST_F(PointerOnObject, APressBesideTheColliderOrAShortTapIsNoLongPress) {
    Press({10, 10});
    fx.Step(10, 0.1);
    EXPECT_TRUE(events.empty());
    // The press missed the object, so its release is not reported either.
    Release({10, 10});
    EXPECT_TRUE(events.empty());

    Press(centre);
    fx.Step(2, 0.1);
    Release(centre);
    // The press lasted about 0.2 s. This extra second would let the long press fire if the release
    // had not ended the wait.
    fx.Step(10, 0.1);
    EXPECT_EQ(Count("down"), 1);
    EXPECT_EQ(Count("up"), 1);
    EXPECT_TRUE(longPressAt.empty());
}

TEST(GameEventTriggerPhysics, ContactsReachTheirCallbacksAndAbsentOnesAreSkipped) {
    kdvtest::EngineFixture fx;
    SceneObject* obj = SceneObject::Create("crate");
    auto* trigger = obj->AddComponent<GameEventTrigger>();
    SceneObject* other = SceneObject::Create("other");
    auto* otherCollider = other->AddComponent<platform::engine::BoxCollider>();
    auto* other2D = other->AddComponent<platform::engine::Collider2D>();
    platform::engine::Collider* entered = nullptr;
    platform::engine::Collision2D* hit2D = nullptr;
    trigger->onTriggerEnter =
        GameEventTrigger::ColliderCallback::FromCallable([&](platform::engine::Collider* c) { entered = c; });
    trigger->onCollisionEnter2D =
        GameEventTrigger::Collision2DCallback::FromCallable([&](platform::engine::Collision2D* c) { hit2D = c; });
    // Called by hand, so no physics step is involved, and the callback must receive the very
    // pointer passed in.
    trigger->OnTriggerEnter(otherCollider);
    platform::engine::Collision2D contact{other2D, nullptr, {1, 0}};
    trigger->OnCollisionEnter2D(&contact);
    trigger->OnTriggerExit(otherCollider);  // no callback set: nothing
    platform::engine::Collision c3{otherCollider, {}, {}};
    trigger->OnCollisionStay(&c3);
    EXPECT_EQ(entered, otherCollider);
    EXPECT_EQ(hit2D, &contact);
}

TEST(AnimatorEventRelay, PassesTheEventTextOnlyWhenAHandlerIsSet) {
    kdvtest::EngineFixture fx;
    auto* relay = SceneObject::Create("model")->AddComponent<AnimatorEvent>();
    relay->ReceiveMsgs("ignored");
    // The first text arrived without a handler and is dropped, not kept for later, so only the
    // second one appears in this list.
    std::vector<std::string> got;
    relay->handlerFunction = Delegate<std::string>::FromCallable([&](std::string s) { got.push_back(s); });
    relay->ReceiveMsgs("hit|3");
    EXPECT_EQ(got, std::vector<std::string>{"hit|3"});
}

}  // namespace
