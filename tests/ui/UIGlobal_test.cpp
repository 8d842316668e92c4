/*
 * Tests the UIGlobal component on the root built by the fixture: the two input blockers, the
 * screen sizes and the event system switch. The cases call its methods directly and read the
 * effect from the scene objects it refers to.
 */
#include "UiRootFixture.h"

#include "platform/engine/scene/Component.h"

namespace {
struct UIGlobalTest : kdvtest::UiRootFixture {};

struct EnableCounter : platform::engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};
}  // namespace

TEST_F(UIGlobalTest, InputBlockersSwitchOnlyWhenTheirStateDiffersAndIndependently) {
    BuildRoot(1080, 2400);
    // The blocker starts inactive, so the counter stays at 0 until the first SetInputBlock(true).
    // The repeated call must not enable it again, hence the count of 1.
    auto* counter = root->block->AddComponent<EnableCounter>();
    Step();
    root->SetInputBlock(true);
    root->SetInputBlock(true);
    EXPECT_TRUE(root->block->activeSelf());
    EXPECT_EQ(counter->enables, 1);
    EXPECT_FALSE(root->block_UIManager->activeSelf());
    root->SetUIManagerBlock(true);
    EXPECT_TRUE(root->block_UIManager->activeSelf());
    root->SetInputBlock(false);
    EXPECT_FALSE(root->block->activeSelf());
    EXPECT_TRUE(root->block_UIManager->activeSelf());
    root->SetUIManagerBlock(false);
    EXPECT_FALSE(root->block_UIManager->activeSelf());
}

TEST_F(UIGlobalTest, FullScreenSizeIsTruncatedTowardZero) {
    BuildRoot(1080, 2400);
    // This rect has no parent, so its size delta is its whole size and fractional values can be
    // set freely.
    SceneObject* free = SceneObject::Create("FreeRect");
    auto* rect = platform::uikit::EnsureRectTransform(free);
    rect->SetSizeDelta({1080.9f, 2399.99f});
    root->canvasRectTransform = rect;
    EXPECT_EQ(root->FullScreenSizeWidth(), 1080);
    EXPECT_EQ(root->FullScreenSizeHeight(), 2399);
    float w = 0, h = 0;
    root->GetFullScreenSize(w, h);
    EXPECT_FLOAT_EQ(w, 1080.9f);
    // The safe area is stretched over its parent, so its size delta is a difference from the
    // parent's size. GetSafeScreenSize hands back that delta, negative values included, and not
    // the resulting width and height.
    safeArea->SetSizeDelta({-10, -100});
    root->GetSafeScreenSize(w, h);
    EXPECT_FLOAT_EQ(w, -10);
    EXPECT_FLOAT_EQ(h, -100);
}

TEST_F(UIGlobalTest, EventEnableSwitchesTheEventSystemAndTheRootIsTheSceneOne) {
    BuildRoot(1080, 2400);
    Step();
    EXPECT_EQ(UIGlobal::Instance(), root);
    root->SetEventEnable(false);
    EXPECT_FALSE(root->uiEventSystem->enabled());
    root->SetEventEnable(true);
    EXPECT_TRUE(root->uiEventSystem->enabled());
}
