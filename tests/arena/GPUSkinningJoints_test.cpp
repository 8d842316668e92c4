// Exposed bones as scene objects below a baked-animation player, and the root-motion
// matrices the player hands the shader.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "BakedAnimationFile.h"
#include "BakedModel.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningComponentTypes.h"
#include "arena/skinning/GPUSkinningPlayerJoint.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/skinning/GPUSkinningPlayerResources.h"
#include "platform/engine/render/RawTexture.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using namespace platform::engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Holds one unit and a private copy of the sample animation, so a test may edit the animation
// before it calls Mono. In the sample, bones 1 and 2 are exposed, which makes the hand joint 0 and
// the head joint 1 in the player's list.
struct BakedJoints : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<GPUSkinningAnimation> anim = std::make_shared<GPUSkinningAnimation>(bakedfile::Soldier());
    SceneObject* unit = SceneObject::Create("soldier");

    SceneObject* Child(SceneObject* parent, const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    }
    // Adds the player to the current unit and steps once so that its joints exist on return. Child
    // objects and animation edits that should affect the setup must therefore come before this
    // call, and so must the root-motion flag set here.
    GPUSkinningPlayerMono* Mono(bool rootMotion = false) {
        auto* mono = unit->AddComponent<GPUSkinningPlayerMono>();
        kdvtest::baked::Equip(*mono, anim);
        mono->rootMotionEnabled = rootMotion;
        fx.Step(1, 0.001);  // set up and first tick on frame 0
        return mono;
    }
    // One new frame index, drawn when the player is: its clock moves a quarter second on a
    // repeated frame, then the next tick meets the new frame.
    void Advance() {
        // The walk clip has four frames in one second, so a quarter second is one frame: the first
        // call after Mono leads to frame 1 and the next to frame 2.
        fx.Step(1, 0.25);
        fx.Step(1, 0.001);
    }
    // Uses at(), so an index beyond the current joints throws instead of reading past the list.
    // The index is a place in the joint list, not a bone index.
    Transform* JointTransform(GPUSkinningPlayerMono* mono, int i) {
        return &mono->Player()->Joints().at(static_cast<std::size_t>(i))->transform();
    }
};

TEST_F(BakedJoints, ExistingJointsAreTakenByGuidMissingOnesMadeAndStrayOnesRemovedKeepingTheirChildren) {
    SceneObject* oldHand = Child(unit, "OldHand");
    // The stored index 7 is wrong on purpose. The guid alone has to identify the joint, and setup
    // then corrects its index to 1.
    oldHand->AddComponent<GPUSkinningPlayerJoint>()->Init(7, "g-hand");
    SceneObject* stale = Child(unit, "Stale");
    // The reverse case: index 1 is a real bone, but no bone has this guid, so the joint counts as
    // stray and its object is removed.
    stale->AddComponent<GPUSkinningPlayerJoint>()->Init(1, "g-retired");
    SceneObject* sword = Child(stale, "Sword");
    sword->transform().SetLocalPosition(Vector3(3, 3, 3));
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where the raw
    // pointer could not be used.
    Ref<SceneObject> staleRef(stale);

    GPUSkinningPlayerMono* mono = Mono();
    const auto& joints = mono->Player()->Joints();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0]->sceneObject(), oldHand);
    EXPECT_EQ(joints[0]->boneIndex, 1);
    SceneObject* head = joints[1]->sceneObject();
    EXPECT_EQ(head->name(), "Head");
    EXPECT_EQ(head->transform().parent(), &unit->transform());
    EXPECT_EQ(joints[1]->boneIndex, 2);
    EXPECT_EQ(joints[1]->boneGUID, "g-head");
    ExpectNear(head->transform().localScale(), Vector3(1));

    EXPECT_FALSE(staleRef);
    // The sword survives its parent by moving up to the unit. Its local position goes from (3, 3,
    // 3) to zero, so the old offset is not carried over.
    EXPECT_EQ(sword->transform().parent(), &unit->transform());
    ExpectNear(sword->transform().localPosition(), Vector3(0));
}

TEST_F(BakedJoints, JointsFollowTheDrawnFrameThroughTheirBindPoseAndTheRootMotion) {
    struct Case {
        bool rootMotion;
        float handX;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        // Each pass needs a new unit because Mono adds a player to the current one, and a second
        // player on the same object would mix the two cases.
        unit = SceneObject::Create(c.rootMotion ? "walker" : "marcher");
        GPUSkinningPlayerMono* mono = Mono(c.rootMotion);
        Advance();
        ASSERT_EQ(mono->Player()->lastPlayingFrameIndex, 1);
        // Hand: frame matrix T(1,1,0) x inverse bind pose T(0,1,0); root motion takes the
        // root's T(1,0,0) back out.
        ExpectNear(JointTransform(mono, 0)->localPosition(), Vector3(c.handX, 2, 0));
        const Quaternion headTurn = JointTransform(mono, 1)->localRotation();
        const Quaternion expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1. The head's quarter turn about y is the same in both cases, since the
        // root motion here is a pure translation.
        EXPECT_NEAR(std::abs(glm::dot(headTurn, expected)), 1.0f, 1e-4f) << c.rootMotion;
    }
}

TEST_F(BakedJoints, CulledPlayersLeaveTheirJointsAndLostJointsDropOut) {
    GPUSkinningPlayerMono* mono = Mono();
    GPUSkinningPlayer* player = mono->Player();
    // In this mode a hidden player keeps its clock running but stops moving its joints. The frame
    // index therefore reaches 1 below while the hand stays where it was.
    player->SetCullingMode(GPUSKinningCullingMode::CullUpdateTransforms);
    player->SetVisible(false);
    const Vector3 before = JointTransform(mono, 0)->localPosition();
    Advance();
    EXPECT_EQ(player->lastPlayingFrameIndex, 1);
    ExpectNear(JointTransform(mono, 0)->localPosition(), before);

    // The head's object is destroyed behind the player's back. The next update has to drop that
    // joint from the list and still move the hand, which keeps place 0.
    SceneObject::DestroyImmediate(player->Joints()[1]->sceneObject());
    player->SetVisible(true);
    Advance();
    ASSERT_EQ(player->Joints().size(), 1u);
    // Frame 1 went by unseen, so the hand goes straight to frame 2: frame matrix T(2,1,0) with the
    // inverse bind pose T(0,1,0) gives (2, 2, 0).
    ExpectNear(JointTransform(mono, 0)->localPosition(), Vector3(2, 2, 0));
}

TEST_F(BakedJoints, AJointNamingABoneTheFrameLacksIsLeftAlone) {
    // Added before Mono so that setup sees a fourth exposed bone and makes a joint for it. The
    // frames still carry matrices for bones 0 to 2, so looking up bone 3 without a range check
    // would read past the end.
    anim->bones.push_back({});
    anim->bones.back().guid = "g-extra";
    anim->bones.back().isExposed = true;  // no frame matrix for bone 3
    GPUSkinningPlayerMono* mono = Mono();
    ASSERT_EQ(mono->Player()->Joints().size(), 3u);
    Advance();
    ExpectNear(JointTransform(mono, 2)->localPosition(), Vector3(0));
    // The joint without a matrix must not stop the update of the others: the hand still reaches
    // its place for frame 1.
    ExpectNear(JointTransform(mono, 0)->localPosition(), Vector3(1, 2, 0));
}

TEST_F(BakedJoints, ACopiedModelTakesItsCopiedJointsInsteadOfMakingMore) {
    GPUSkinningComponentTypes::Register();
    Mono();
    // Copied after setup, so the hand and head objects are already children and are copied along.
    // The copy's own setup then has to find them by guid, or it would end up with four children
    // instead of two.
    SceneObject* copy = ObjectCopy::Instantiate(*unit);
    fx.Step(1, 0.001);
    auto* copied = copy->GetComponent<GPUSkinningPlayerMono>();
    ASSERT_NE(copied->Player(), nullptr);
    EXPECT_EQ(copy->transform().childCount(), 2);
    ASSERT_EQ(copied->Player()->Joints().size(), 2u);
    // The joint must belong to the copy's own hierarchy. A list still pointing at the original's
    // joints would pass the count and guid checks but fail here.
    EXPECT_EQ(copied->Player()->Joints()[1]->transform().parent(), &copy->transform());
    EXPECT_EQ(copied->Player()->Joints()[1]->boneGUID, "g-head");
}

TEST(BakedRootMotionMatrices, PlayingValuesCarryTheInverseRootOfTheFrameAndOfTheOutgoingFrame) {
    GPUSkinningPlayerResources res;
    res.anim = std::make_shared<GPUSkinningAnimation>(bakedfile::Soldier());
    const GPUSkinningClip& walk = res.anim->clips[0];
    // A separate copy of the clip, so that switching its root motion off further down leaves walk
    // unchanged.
    GPUSkinningClip outgoing = walk;
    MaterialPropertyBlock mpb;
    const std::string rootName(GPUSkinningShaderProperty::RootMotion);
    const std::string fadeName(GPUSkinningShaderProperty::RootMotionCrossFade);

    // Plays frame 3 with root motion on and no outgoing clip, which is passed as null with -1 for
    // its frame. Without a clip to fade from, no cross-fade matrix may be set.
    res.UpdatePlayingData(mpb, walk, 3, true, nullptr, -1, -1, 0);
    const glm::vec4 moved = mpb.GetMatrix(rootName) * glm::vec4(3, 0, 0, 1);
    EXPECT_NEAR(moved.x, 0, 1e-5f);  // the inverse of the root's T(3,0,0)
    EXPECT_FALSE(mpb.HasMatrix(fadeName));

    // The block keeps what was set before, so without clearing it the root matrix of the previous
    // call would still be found.
    mpb.Clear();
    // Root motion is off for the playing clip but on in the outgoing one, which shows that the two
    // matrices are decided independently. The outgoing frame is 2, so its inverse root takes the
    // point at x = 2 back to 0.
    res.UpdatePlayingData(mpb, walk, 1, false, &outgoing, 2, 0.5f, 0.25f);
    EXPECT_FALSE(mpb.HasMatrix(rootName));
    ASSERT_TRUE(mpb.HasMatrix(fadeName));
    EXPECT_NEAR((mpb.GetMatrix(fadeName) * glm::vec4(2, 0, 0, 1)).x, 0, 1e-5f);
    EXPECT_FLOAT_EQ(mpb.GetVector(std::string(GPUSkinningShaderProperty::FrameIndexPixelSegmentationBlendCrossFade)).z,
                    0.5f);

    // An outgoing clip without root motion, or frames the clip does not carry: no matrix.
    outgoing.rootMotionEnabled = false;
    mpb.Clear();
    // Frame 9 lies beyond the four frames of walk, so the root matrix is left out even though root
    // motion is asked for. Outgoing frame 2 does exist, so there it is the clip's own flag that
    // keeps the matrix away.
    res.UpdatePlayingData(mpb, walk, 9, true, &outgoing, 2, 0.5f, 0.25f);
    EXPECT_FALSE(mpb.HasMatrix(rootName));
    EXPECT_FALSE(mpb.HasMatrix(fadeName));
}

}  // namespace
