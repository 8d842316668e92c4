/*
 * Checks the native side of runner entities: timed moves, contact reports filtered by tag,
 * placement and rooting, animation calls, and the scene helper functions. Entities come from the
 * shared fixture or are put together by hand where a test needs a different collider or none. A
 * contact travels from the collider to the handler on the same object, which asks the other
 * object's handler for its id and tag, tests the tag against its mask and calls the registered
 * delegates. Movement and contacts advance only when frames are stepped, so results are read after
 * a counted number of them.
 */
#include <vector>

#include "BakedModel.h"
#include "RunnerFixture.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "core/CRExtention.h"

using namespace runnertest;

namespace {

using Contacts = std::vector<std::pair<int, int>>;

struct EntityMove : RunnerFixture {};

TEST_F(EntityMove, MovesTowardThePointAtTheAbsoluteSpeedAndArrivesOnce) {
    struct Case {
        float speed;
        int framesToArrive;
    };
    // 10 units away, frames of 0.1 s: speed 20 covers 2 units a frame, speed -50 arrives within one step of 5.
    for (const Case c : {Case{20, 5}, Case{-20, 5}, Case{-50, 2}, Case{200, 1}}) {
        auto* e = MakeEntity("mover", 0, 0);
        // The height of 3 must survive the move, because StartMove takes only x and z.
        e->transform().SetPosition({0, 3, 0});
        int arrivals = 0;
        e->StartMove(6, 8, c.speed, Delegate<>::FromCallable([&arrivals] { ++arrivals; }));
        // Stopping one frame short pins down the arrival frame. At speed 200 this steps zero
        // frames, and the first step of 20 units is cut to the 10 that remain.
        Frames(c.framesToArrive - 1);
        EXPECT_EQ(arrivals, 0) << c.speed;
        EXPECT_TRUE(e->mMoving);
        Frames(1);
        EXPECT_EQ(arrivals, 1) << c.speed;
        EXPECT_FALSE(e->mMoving);
        EXPECT_TRUE(platform::engine::math::Approximately(e->transform().position(), Vector3(6, 3, 8)));
        Frames(3);
        EXPECT_EQ(arrivals, 1) << c.speed;
        // Removed at once so that entities of earlier cases do not pile up at the same target.
        SceneObject::DestroyImmediate(e->sceneObject());
    }
}

TEST_F(EntityMove, PartWayTheEntityIsOnTheLineAtSpeedTimesTime) {
    auto* e = MakeEntity("mover", 0, 0);
    e->StartMove(0, 10, 10, nullptr);
    Frames(3);
    EXPECT_NEAR(e->transform().position().z, 3.0f, 1e-4f);
    EXPECT_NEAR(e->transform().position().x, 0.0f, 1e-6f);
}

TEST_F(EntityMove, ArrivalCallbackMayStartANewMoveAndStopOrReleaseDropTheCallback) {
    auto* e = MakeEntity("mover", 0, 0);
    std::vector<std::string> calls;
    // Speed 100 covers 10 units a frame, so each of these 1-unit moves arrives in a single frame.
    e->StartMove(0, 1, 100, Delegate<>::FromCallable([&] {
                     calls.push_back("first");
                     e->StartMove(0, 2, 100, Delegate<>::FromCallable([&] { calls.push_back("second"); }));
                 }));
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // The arrival has to finish its own bookkeeping before it calls back. If it cleared the moving
    // flag or the callback afterwards, it would cancel the move just started. That second move
    // begins in the next frame, not in the rest of this one.
    EXPECT_TRUE(e->mMoving);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    int dropped = 0;
    e->StartMove(0, 50, 1, Delegate<>::FromCallable([&] { ++dropped; }));
    e->StopMove();
    e->StartMove(5, 50, 1, Delegate<>::FromCallable([&] { ++dropped; }));
    // A replaced move never calls the old callback either; Release mid-move calls nothing.
    e->StartMove(0, 2, 1000, Delegate<>::FromCallable([&] { ++dropped; }));
    // At speed 1000 the pending move would arrive in the very next frame, so the count stays 0
    // only because Release drops the callback.
    e->Release();
    Frames(3);
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(e->mMoving);
}

// The relay stands at the origin as entity 1 and listens with mask 6. It has the kinematic body,
// and the obstacles are made without one, so a single body in a pair is enough for contacts to be
// reported.
struct EntityContacts : RunnerFixture {
    CR::Entity* relay = nullptr;
    Contacts entered, exited;
    void SetUp() override {
        relay = MakeEntity("player", 0, 0);
        relay->SetData(1, 1);
        relay->RegisterCollideData(6, Delegate<int, int>::FromCallable([this](int id, int tag) {
                                       entered.push_back({id, tag});
                                   }),
                                   Delegate<int, int>::FromCallable([this](int id, int tag) {
                                       exited.push_back({id, tag});
                                   }));
    }
};

TEST_F(EntityContacts, AMaskReportsMatchingTagsOnceOnEnterAndOnceOnExit) {
    struct Case {
        int tag;
        bool reported;
    };
    int id = 10;
    // A tag is reported when it shares a bit with the mask 6, which is 2 + 4. Tags 1 and 8 share
    // none, and tag 6 shares both but still gives one report.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{4, true}, Case{6, true}, Case{8, false}}) {
        entered.clear();
        exited.clear();
        auto* other = MakeEntity("obstacle", 5, 0, false);
        other->SetData(id, c.tag);
        EXPECT_EQ(other->mCollisionHandler->Entity(), other);
        EXPECT_EQ(other->mCollisionHandler->ID(), id);
        EXPECT_EQ(other->mCollisionHandler->Tag(), c.tag);
        // The spheres have a radius of 0.5, so at x = 5 they are far apart. At 0.5 they overlap,
        // since the centres are closer than the radii together.
        Frames(2);
        EXPECT_TRUE(entered.empty());
        other->SetPosition(0.5f, 0);
        // Three overlapping frames must still give one entry, because a lasting contact is not
        // reported again.
        Frames(3);
        const Contacts expected = c.reported ? Contacts{{id, c.tag}} : Contacts{};
        EXPECT_EQ(entered, expected) << "tag " << c.tag;
        other->SetPosition(5, 0);
        Frames(2);
        EXPECT_EQ(exited, expected) << "tag " << c.tag;
        SceneObject::DestroyImmediate(other->sceneObject());
        ++id;
    }
}

TEST_F(EntityContacts, ObjectsWithoutARelayDisabledCollidersAndClearedDataReportNothing) {
    auto* bare = SceneObject::Create("bare");
    bare->AddComponent<platform::engine::SphereCollider>()->isTrigger = true;
    // This sphere overlaps the relay but has no entity and so no handler to ask for an id or a
    // tag. The relay has to pass over it without a report.
    bare->transform().SetPosition({0.2f, 0, 0});
    Frames(2);
    EXPECT_TRUE(entered.empty());

    auto* other = MakeEntity("obstacle", 0.3f, 0, false);
    other->SetData(7, 2);
    // Disabled before the first frame, so the overlap at 0.3 is not seen until the collider is
    // switched on again.
    other->SetCollideEnable(false);
    Frames(2);
    EXPECT_TRUE(entered.empty());
    other->SetCollideEnable(true);
    Frames(1);
    EXPECT_EQ(entered, (Contacts{{7, 2}}));

    // The contact is still open here. Disabling the other collider would normally report an exit
    // and enabling it a new entry, but with the mask at 0 neither gets through.
    relay->ClearCollideData();
    EXPECT_EQ(relay->mCollisionHandler->mCollideTags, 0);
    other->SetCollideEnable(false);
    Frames(1);
    other->SetCollideEnable(true);
    Frames(1);
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_TRUE(exited.empty());
}

TEST_F(EntityContacts, ACallbackMayDestroyTheOtherObjectAtOnce) {
    auto* other = MakeEntity("coin", 0.2f, 0, false);
    other->SetData(8, 2);
    SceneObject* otherObj = other->sceneObject();
    // Registering again replaces the mask and both delegates from SetUp, and the exit delegate may
    // be null.
    relay->RegisterCollideData(2, Delegate<int, int>::FromCallable([&](int id, int) {
                                   entered.push_back({id, 0});
                                   // The other object disappears while the relay is still handling
                                   // its contact, so the relay must not touch it after the call
                                   // returns. Clearing the pointer keeps a second call from
                                   // destroying it twice.
                                   if (otherObj) SceneObject::DestroyImmediate(otherObj);
                                   otherObj = nullptr;
                               }),
                               nullptr);
    Frames(3);
    EXPECT_EQ(entered, (Contacts{{8, 0}}));
    EXPECT_TRUE(exited.empty());
}

TEST_F(EntityContacts, AnEntityWithoutAColliderHasNoRelayAndIgnoresContactOperations) {
    auto* obj = SceneObject::Create("plain");
    // The handler is created only if a collider is already there when the entity is added. Without
    // one the contact calls do nothing, and the id is still kept on the entity itself.
    auto* e = obj->AddComponent<CR::Entity>();
    EXPECT_FALSE(e->mCollisionHandler);
    e->SetData(3, 2);
    e->RegisterCollideData(2, nullptr, nullptr);
    e->SetCollideEnable(false);
    e->SetColliderSize(4, 4);
    EXPECT_EQ(e->ID(), 3);
    EXPECT_EQ(obj->GetComponent<CR::CollisionHandler>(), nullptr);
}

TEST_F(EntityContacts, ColliderSizeFollowsTheColliderKind) {
    auto* boxObj = SceneObject::Create("box");
    auto* box = boxObj->AddComponent<platform::engine::BoxCollider>();
    box->size = {1, 3, 1};
    auto* boxEntity = boxObj->AddComponent<CR::Entity>();
    // A box takes the two values as x and z and keeps its height of 3. A sphere takes the first as
    // its radius and ignores the second, and a plane is left as it was.
    boxEntity->SetColliderSize(2, 5);
    EXPECT_EQ(box->size, Vector3(2, 3, 5));
    relay->SetColliderSize(1.5f, 9);
    EXPECT_FLOAT_EQ(relay->sceneObject()->GetComponent<platform::engine::SphereCollider>()->radius, 1.5f);
    auto* planeObj = SceneObject::Create("plane");
    auto* plane = planeObj->AddComponent<platform::engine::PlaneCollider>();
    planeObj->AddComponent<CR::Entity>()->SetColliderSize(2, 2);
    EXPECT_EQ(plane->normal, Vector3(0, 1, 0));
}

struct EntityPlacement : RunnerFixture {};

TEST_F(EntityPlacement, PositionScaleFacingAndRoot) {
    auto* e = MakeEntity("e", 0, 0);
    e->InitScale(2);
    EXPECT_EQ(e->transform().localScale(), Vector3(2, 2, 2));
    e->InitPosition(1, 2, 3, false);
    EXPECT_TRUE(platform::engine::math::Approximately(e->transform().forward(), Vector3(0, 0, -1)));
    e->InitPosition(1, 2, 3, true);
    EXPECT_TRUE(platform::engine::math::Approximately(e->transform().forward(), Vector3(0, 0, 1)));
    // Only x and z are given, so the height of 2 from InitPosition stays.
    e->SetPosition(4, 5);
    EXPECT_EQ(e->transform().position(), Vector3(4, 2, 5));

    e->ClearRoot();  // never rooted: stays where it is
    EXPECT_EQ(e->transform().parent(), nullptr);
    e->SetRoot(nullptr, 1, 1);
    EXPECT_EQ(e->transform().parent(), nullptr);
    auto* root = SceneObject::Create("root");
    root->transform().SetPosition({10, 7, 20});
    // The two numbers are a local offset on x and z with a local height of 0, so the entity's own
    // height of 2 gives way to the root's 7: (10 + 1, 7, 20 - 2).
    e->SetRoot(&root->transform(), 1, -2);
    EXPECT_EQ(e->transform().parent(), &root->transform());
    EXPECT_TRUE(platform::engine::math::Approximately(e->transform().position(), Vector3(11, 7, 18)));
    // Moving the root carries the entity to (1, 7, -2), and ClearRoot then keeps that world
    // position. The mRoot reference stays set even though the parent is gone.
    root->transform().SetPosition({0, 7, 0});
    e->ClearRoot();
    EXPECT_EQ(e->transform().parent(), nullptr);
    EXPECT_TRUE(platform::engine::math::Approximately(e->transform().position(), Vector3(1, 7, -2)));
    EXPECT_TRUE(e->mRoot);
}

TEST_F(EntityPlacement, AnimationsPlayOnEveryPlayerBelowAndBlankNamesAreIgnored) {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->clips = {{"idle", 1.0f, 30, GPUSkinningWrapMode::Loop},
                   {"run", 1.0f, 30, GPUSkinningWrapMode::Loop},
                   {"hit", 0.5f, 15, GPUSkinningWrapMode::Once}};
    auto* obj = SceneObject::Create("unit");
    obj->AddComponent<platform::engine::SphereCollider>();
    std::vector<GPUSkinningPlayerMono*> monos;
    for (int i = 0; i < 2; ++i) {
        auto* child = SceneObject::Create("model");
        child->transform().SetParent(&obj->transform(), false);
        auto* mono = child->AddComponent<GPUSkinningPlayerMono>();
        kdvtest::baked::Equip(*mono, anim);
        monos.push_back(mono);
    }
    // Added after the models, because the list of players is collected from the children when the
    // entity is added.
    auto* e = obj->AddComponent<CR::Entity>();
    ASSERT_EQ(e->mPlayers.size(), 2u);
    // The second argument is the starting point as a fraction of the clip, so both players begin
    // halfway through.
    e->PlayAnimation("run", 0.5f);
    for (auto* m : monos) {
        ASSERT_NE(m->Player(), nullptr);
        EXPECT_EQ(m->Player()->PlayingClipName(), "run");
        EXPECT_NEAR(m->Player()->NormalizedTime(), 0.5f, 0.05f);
    }
    e->PlayAnimation("  ", 0);
    e->PlayAnimationQueue("", true);
    for (auto* m : monos) EXPECT_EQ(m->Player()->PlayingClipName(), "run");
    // The names are split at the comma into two queue entries for each player.
    e->PlayAnimationQueue("hit,idle", false);
    for (auto* m : monos) EXPECT_EQ(m->Player()->mQueueClips.size(), 2u);
}

struct Extention : RunnerFixture {};

TEST_F(Extention, LayersFindAndNilChecks) {
    auto* top = SceneObject::Create("top");
    auto* mid = SceneObject::Create("mid");
    auto* leaf = SceneObject::Create("leaf");
    mid->transform().SetParent(&top->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    CRExtention::SetLayer(top, 5, false);
    EXPECT_EQ(top->layer(), 5);
    EXPECT_EQ(mid->layer(), 0);
    CRExtention::SetLayer(top, 7, true);
    for (auto* o : {top, mid, leaf}) EXPECT_EQ(o->layer(), 7);
    // FindDirect follows a path from the given object. A bare "leaf" is looked for among the
    // direct children only, so the grandchild is not found by it.
    EXPECT_EQ(CRExtention::FindDirect(top, "mid/leaf"), leaf);
    EXPECT_EQ(CRExtention::FindDirect(top, "leaf"), nullptr);
    EXPECT_EQ(CRExtention::FindDirect(nullptr, "mid"), nullptr);

    auto* capsule = leaf->AddComponent<platform::engine::CapsuleCollider>();
    EXPECT_EQ(CRExtention::GetComponentOnlyInChildren<platform::engine::CapsuleCollider>(mid), capsule);
    // The search leaves out the object it starts from, so the leaf does not find its own capsule.
    EXPECT_EQ(CRExtention::GetComponentOnlyInChildren<platform::engine::CapsuleCollider>(leaf), nullptr);

    EXPECT_TRUE(CRExtention::is_nil(nullptr));
    EXPECT_FALSE(CRExtention::is_nil(&mid->transform()));
    platform::engine::Ref<SceneObject> gone(leaf);
    // Destroying the middle object takes its child along, and the reference to the leaf turns
    // false once a frame has passed. Raw pointers to either are unusable from here on.
    CRExtention::Destroy(mid);
    Frames(1);
    EXPECT_FALSE(gone);
    CRExtention::Destroy(nullptr);
    EXPECT_FALSE(CRExtention::is_nil(top));
}

TEST_F(Extention, LocalRotateLoopsAndCompletes) {
    auto* obj = SceneObject::Create("spinner");
    int done = 0;
    // Two loops of 90 degrees about y, incrementally: ends at 180 and completes once.
    CRExtention::DOLocalRotate(obj, 0, 90, 0, 1, Delegate<>::FromCallable([&done] { ++done; }), 0, 0, 2, 2);
    // Each loop lasts 1 s, so half a second gives 45 degrees. After 1.5 s the second loop has
    // added 45 to the finished 90, which makes 135.
    Frames(5);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 45.0f, 0.5f);
    Frames(10);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 135.0f, 0.5f);
    Frames(6);
    EXPECT_EQ(done, 1);
    // The absolute value is taken because a half turn may be read back as 180 or -180.
    EXPECT_NEAR(std::abs(obj->transform().localEulerAngles().y), 180.0f, 0.5f);
    EXPECT_EQ(CRExtention::DOLocalRotate(nullptr, 0, 0, 0, 1, nullptr, 0, 0, 1, 0), nullptr);
}

}  // namespace
