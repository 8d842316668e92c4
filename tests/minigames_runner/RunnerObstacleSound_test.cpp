/*
 * Checks that an obstacle's sound lives and dies with the obstacle. Init starts a sound and keeps
 * its task id in audioTaskID; the tests pass that id to the manager's GetAudio, where null means
 * the sound has ended.
 */
#include "../world_audio/AudioFixture.h"
#include "minigames/runner/CRObjectMotion.h"

using namespace audiotest;

namespace {

// Row 100 of the runner's sound table is a sound that may play twice at once.
struct ObstacleSound : AudioFixture {
    CR::CRObjectMotion* motion = nullptr;
    void SetUp() override {
        Build();
        motion = SceneObject::Create("Saw")->AddComponent<CR::CRObjectMotion>();
        motion->soundConfigID = 100;
    }
};

TEST_F(ObstacleSound, InitPlaysTheSoundAgainReplacesItAndReleaseStopsIt) {
    motion->Init();
    const uint32_t first = motion->audioTaskID;
    ASSERT_NE(first, 0u);
    EXPECT_NE(manager->GetAudio(first), nullptr);
    motion->Init();
    const uint32_t second = motion->audioTaskID;
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    // Two copies of this sound may play at once, so the first id disappears because Init stopped
    // it, not because of a limit on copies.
    EXPECT_EQ(manager->GetAudio(first), nullptr);  // the first one was stopped
    EXPECT_NE(manager->GetAudio(second), nullptr);
    motion->Release();
    EXPECT_EQ(manager->GetAudio(second), nullptr);
}

TEST_F(ObstacleSound, NoSoundIdPlaysNothingAndDestroyingTheObstacleStopsItsSound) {
    motion->soundConfigID = 0;
    motion->Init();
    EXPECT_EQ(motion->audioTaskID, 0u);
    motion->soundConfigID = 100;
    motion->Init();
    const uint32_t id = motion->audioTaskID;
    ASSERT_NE(manager->GetAudio(id), nullptr);
    SceneObject::Destroy(motion->sceneObject());
    // A frame runs before the lookup, so the sound need not end inside Destroy itself.
    Step(1);
    EXPECT_EQ(manager->GetAudio(id), nullptr);
}

}  // namespace
