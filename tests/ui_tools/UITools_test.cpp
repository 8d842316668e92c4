/*
 * Checks the static helpers for interface code: colour tags, pointer hits, keeping an element
 * inside an area, placing one beside another, capturing pictures and reading the keyboard's
 * height. The shared fixture supplies a 1080 x 1920 interface, a safe area, a canvas and an event
 * system, and the tests put simple rectangles into it and read back positions and return values.
 * The two captures differ in timing: a screenshot is delivered to a callback at the end of the
 * frame, while a camera capture returns its texture at once. Textures from camera captures are on
 * loan from a pool and have to be given back.
 */
#include <stdexcept>
#include <vector>

#include "UiToolsFixture.h"
#include "platform/device/SoftKeyboard.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexturePool.h"
#include "platform/engine/scene/PreCullReceiver.h"
#include "platform/engine/scene/Routine.h"
#include "platform/uikit/Button.h"
#include "ui/input/UIEventTrigger.h"
#include "ui/tools/UITools.h"

using KDV::UI::AttachDirType;
using KDV::UI::UITools;

namespace {

struct UIToolsTest : kdvtest::UiToolsFixture {};

// Records when the routine it hosts sees the end of the frame.
struct EndOfFrameProbe : platform::engine::Component {
    // Points to a list owned by the test. It must be set before the routine resumes and stay alive
    // until then.
    std::vector<std::string>* order = nullptr;
    // The co_await suspends the routine until the end of the frame, so the entry shows where this
    // wait stands among the others of the same frame.
    platform::engine::Routine Wait() {
        co_await platform::engine::WaitForEndOfFrame{};
        order->push_back("waiter");
    }
};

// Records the target of each render of its camera.
struct RenderProbe : platform::engine::Component, platform::engine::PreCullReceiver {
    std::vector<platform::engine::TexturePtr> targets;
    // The target is noted during the render, because the capture takes it off the camera again
    // before it returns.
    void OnPreCull() override {
        targets.push_back(sceneObject()->GetComponent<platform::engine::Camera>()->targetTexture);
    }
};

}  // namespace

TEST_F(UIToolsTest, ColouredTextWrapsTheTextInAColourTag) {
    EXPECT_EQ(UITools::Get_TextWithColor("Gold", "#FFD700"), "<color=#FFD700>Gold</color>");
    EXPECT_EQ(UITools::Get_TextWithColor("", "red"), "<color=red></color>");
}

// With true any hit counts. With false the hits are walked from the top: one whose trigger does
// not block is passed over, and a Button, a blocking trigger or a plain picture stops the walk
// with true.
TEST_F(UIToolsTest, PointerOverInterfaceCountsOnlyBlockingHitsUnlessEveryHitCounts) {
    Picture("button", {200, 200}, {100, 100})->sceneObject()->AddComponent<platform::uikit::Button>();
    auto* passive = Picture("passive", {600, 600}, {100, 100});
    UIEventTrigger::Add(passive, false);
    auto* blocking = Picture("blocking", {900, 900}, {100, 100});
    UIEventTrigger::Add(blocking, true);
    // A non-blocking element over a plain one: the walk passes it and stops at the plain one.
    Picture("under", {600, 1500}, {100, 100});
    // Added after "under" at the same place, so it is hit first. The point still blocks because of
    // the plain picture beneath it.
    UIEventTrigger::Add(Picture("over", {600, 1500}, {100, 100}), false);

    struct Case {
        Vector2 point;
        bool anyHit;
        bool blockingHit;
    };
    const Case cases[] = {{{200, 200}, true, true},
                          {{600, 600}, true, false},
                          {{900, 900}, true, true},
                          {{600, 1500}, true, true},
                          {{50, 1800}, false, false}};
    for (const auto& c : cases) {
        PointerAt(c.point);
        EXPECT_EQ(UITools::IsPointerOverUIObject(true), c.anyHit) << c.point.x << "," << c.point.y;
        EXPECT_EQ(UITools::IsPointerOverUIObject(false), c.blockingHit) << c.point.x << "," << c.point.y;
    }
    // The point used next lies on the button, so the false results come from the missing event
    // system and not from an empty spot.
    events->SetEnabled(false);  // no current event system
    PointerAt({200, 200});
    EXPECT_FALSE(UITools::IsPointerOverUIObject(true));
    EXPECT_FALSE(UITools::IsPointerOverUIObject(false));
}

// An element overflows when its edge, not its centre, passes the area. At y = 930 the top edge is
// at 980, which is 20 above the area's 960, so the centre moves to 910. The corner case is
// corrected on both axes in one call.
TEST_F(UIToolsTest, SetUIAreaMovesAnOverflowingElementBackInside) {
    struct Case {
        Vector2 at;
        Vector2 moved;  // expected anchored position afterwards
    };
    // Area: 1080 x 1920 around its centre; element 100 x 100.
    const Case cases[] = {{{-600, 0}, {-490, 0}},   // 110 past the left edge
                          {{560, 0}, {490, 0}},     // 70 past the right edge
                          {{0, -1000}, {0, -910}},  // below
                          {{0, 930}, {0, 910}},     // above
                          {{-600, 950}, {-490, 910}}, {{100, 100}, {100, 100}}};
    for (const auto& c : cases) {
        auto* target = Rect("tip", safeArea, c.at, {100, 100});
        // Filled with 9s so that the check for zeros proves the call wrote to it.
        Vector2 outSize{9, 9};
        const bool overflowed = UITools::SetUIArea(target, safeArea, canvasRect, outSize, true);
        // A case overflows exactly when its expected position differs from the start, so the last
        // one, already inside, must return false.
        EXPECT_EQ(overflowed, c.at != c.moved) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(target->anchoredPosition().x, c.moved.x, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(target->anchoredPosition().y, c.moved.y, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_EQ(outSize, (Vector2{0, 0}));
        SceneObject::DestroyImmediate(target->sceneObject());
    }
}

// With changePosition false the overflow is reported and the element stays at -600. A null area
// gives false, leaves the position alone and still clears outSize.
TEST_F(UIToolsTest, SetUIAreaOnlyReportsWithoutChangePositionAndRefusesAMissingArea) {
    auto* target = Rect("tip", safeArea, {-600, 0}, {100, 100});
    Vector2 outSize{1, 1};
    EXPECT_TRUE(UITools::SetUIArea(target, safeArea, canvasRect, outSize, false));
    EXPECT_EQ(target->anchoredPosition(), (Vector2{-600, 0}));
    outSize = {1, 1};
    EXPECT_FALSE(UITools::SetUIArea(target, nullptr, canvasRect, outSize, true));
    EXPECT_EQ(target->anchoredPosition(), (Vector2{-600, 0}));
    EXPECT_EQ(outSize, (Vector2{0, 0}));
}

// The distance is half the element plus half the target, plus the offset along that axis alone: to
// the left of a target at 0 this is 5 - 100 - 30 = -125. A side without room is swapped for its
// opposite: above a target at 900 the element would reach 900 + 7 + 30 + 100 = 1037, past the edge
// at 960, so it goes below, to 827.
TEST_F(UIToolsTest, AttachPlacesTheElementBesideTheTargetOnTheSideThatFits) {
    struct Case {
        AttachDirType asked;
        Vector2 targetAt;
        AttachDirType side;
        Vector3 local;  // expected local position of the moved element
    };
    // Target 60 x 60 (pivot centre), element 200 x 100, offset (5, 7, 9).
    const Case cases[] = {
        {AttachDirType::Left, {0, 0}, AttachDirType::Left, {5 - 100 - 30, 0, 0}},
        {AttachDirType::Left, {-500, 0}, AttachDirType::Right, {-500 + 5 + 100 + 30, 0, 0}},  // too close to the left
        {AttachDirType::Right, {500, 0}, AttachDirType::Left, {500 + 5 - 100 - 30, 0, 0}},
        {AttachDirType::Up, {0, 0}, AttachDirType::Up, {0, 7 + 50 + 30, 0}},
        {AttachDirType::Up, {0, 900}, AttachDirType::Down, {0, 900 + 7 - 50 - 30, 0}},
        {AttachDirType::Down, {0, -900}, AttachDirType::Up, {0, -900 + 7 + 50 + 30, 0}},
        {AttachDirType::None, {100, 300}, AttachDirType::Down, {100, 300 + 7 - 50 - 30, 0}},  // above the centre
        {AttachDirType::None, {100, -300}, AttachDirType::None, {100, -300, 0}},  // below: on the target, no offset
    };
    for (const auto& c : cases) {
        auto* target = Rect("target", safeArea, c.targetAt, {60, 60});
        // The element starts off target on both axes, so a coordinate the call failed to set would
        // show as 33 or 44.
        auto* tip = Rect("tip", safeArea, {33, 44}, {200, 100});
        const AttachDirType side = UITools::AttachUIToTarget(tip, target, c.asked, {5, 7, 9});
        EXPECT_EQ(side, c.side) << static_cast<int>(c.asked) << " at " << c.targetAt.x << "," << c.targetAt.y;
        const Vector3 local = tip->localPosition();
        EXPECT_NEAR(local.x, c.local.x, 1e-3) << static_cast<int>(c.asked);
        EXPECT_NEAR(local.y, c.local.y, 1e-3) << static_cast<int>(c.asked);
        // The offset's z of 9 is not applied.
        EXPECT_EQ(local.z, 0);
        SceneObject::DestroyImmediate(target->sceneObject());
        SceneObject::DestroyImmediate(tip->sceneObject());
    }
}

// The tip is moved, but the base is what ends up beside the target. The base lies (10, 20) from
// the tip, so the tip is placed that much back: x = -10 + 100 + 30 = 120 puts the base's centre at
// 130, half its width and half the target's away. The tip's own width of 50 plays no part.
TEST_F(UIToolsTest, AttachWithABaseShiftsByTheBaseAgainstTheMovedElement) {
    auto* target = Rect("target", safeArea, {0, 0}, {60, 60});
    auto* panel = Rect("panel", safeArea, {0, 0}, {300, 300});
    auto* base = Rect("base", panel, {10, 20}, {200, 100});
    auto* tip = Rect("tip", panel, {0, 0}, {50, 50});
    EXPECT_EQ(UITools::AttachUIToTarget(tip, base, target, AttachDirType::Right, {0, 0, 0}), AttachDirType::Right);
    // On the target less the base's offset, then beside it by half the base and half the target.
    EXPECT_NEAR(tip->localPosition().x, -10 + 100 + 30, 1e-3);
    EXPECT_NEAR(tip->localPosition().y, -20, 1e-3);
    // The small rectangle at the centre leaves room above, so the side asked for is kept.
    EXPECT_EQ(UITools::CheckAttachDirType({0, 0, 1, 1}, AttachDirType::Up), AttachDirType::Up);
}

// The capture is requested before the probe starts its wait, and both finish in the same Step in
// that order. The callback writes to locals by reference, so they must outlive the frame.
TEST_F(UIToolsTest, ScreenshotArrivesAtTheEndOfTheFrameBeforeLaterEndOfFrameWaits) {
    std::vector<std::string> order;
    platform::engine::TexturePtr shot;
    UITools::CaptureByScreenshot([&](platform::engine::TexturePtr t) {
        order.push_back("capture");
        shot = std::move(t);
    });
    auto* probe = SceneObject::Create("probe")->AddComponent<EndOfFrameProbe>();
    probe->order = &order;
    probe->StartRoutine(probe->Wait());
    EXPECT_TRUE(order.empty());  // nothing inside the call
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"capture", "waiter"}));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    // The screenshot is an ordinary texture, unlike the pooled render target a camera capture
    // returns.
    EXPECT_FALSE(shot->isRenderTarget());
    Step();
    EXPECT_EQ(order.size(), 2u);  // once

    UITools::CaptureByScreenshot(nullptr);  // no callback: captured and dropped
    Step();
}

TEST_F(UIToolsTest, CameraCaptureRendersTheCameraOnceIntoAPooledTextureOfTheInterfaceSize) {
    auto* camera = SceneObject::Create("cam")->AddComponent<platform::engine::Camera>();
    auto* renders = camera->sceneObject()->AddComponent<RenderProbe>();
    // The pool is shared, so the checks compare with the count at the start and do not assume
    // zero.
    const int lentBefore = platform::engine::RenderTexturePool::activeCount();
    auto first = UITools::CaptureByCamera(camera);
    ASSERT_TRUE(first);
    ASSERT_EQ(renders->targets.size(), 1u) << "the camera renders once";
    EXPECT_EQ(renders->targets[0], first) << "into the texture handed back";
    EXPECT_EQ(camera->targetTexture, nullptr) << "and then draws to the screen again";
    EXPECT_EQ(first->width(), root->FullScreenSizeWidth());
    EXPECT_EQ(first->height(), root->FullScreenSizeHeight());
    EXPECT_EQ(first->width(), kWidth);
    EXPECT_EQ(first->height(), kHeight);
    EXPECT_TRUE(first->isRenderTarget());
    EXPECT_EQ(platform::engine::RenderTexturePool::activeCount(), lentBefore + 1);

    // The first texture is still on loan, so the pool has to supply another. Each capture adds one
    // to the count until the caller passes its texture to ReleaseTemporary.
    auto second = UITools::CaptureByCamera(camera);
    EXPECT_NE(first, second) << "a texture still held is not lent again";
    EXPECT_TRUE(platform::engine::RenderTexturePool::ReleaseTemporary(first));
    EXPECT_TRUE(platform::engine::RenderTexturePool::ReleaseTemporary(second));
    EXPECT_EQ(platform::engine::RenderTexturePool::activeCount(), lentBefore);
    // Both textures are free at this point and the one given back first is lent first. The local
    // first still holds it, so comparing the pointers is meaningful.
    EXPECT_EQ(UITools::CaptureByCamera(camera), first) << "a given-back texture serves the next capture";

    // A null camera gives a null texture and a log line instead of a crash.
    EXPECT_EQ(UITools::CaptureByCamera(nullptr), nullptr);
    EXPECT_TRUE(fx.log.Contains("UITools.CaptureByCamera: no camera"));
}

// The height is 0 until a visible frame is set. With 1200 of the 1920 units visible, the keyboard
// takes 720.
TEST_F(UIToolsTest, KeyboardHeightIsTheScreenLessTheVisibleFrameAndJavaFailuresReachTheCaller) {
    EXPECT_EQ(UITools::GetKeyBoardHeight(), 0);
    auto& keyboard = platform::device::SoftKeyboard::Instance();
    keyboard.visibleDisplayFrame = platform::engine::Rect{0, 0, kWidth, 1200};
    EXPECT_EQ(UITools::GetKeyBoardHeight(), kHeight - 1200);
    keyboard.javaFailure = "java.lang.NullPointerException: getView";
    // A failure on the Java side comes out as an exception and is not turned into a height of 0,
    // so callers have to be ready for it.
    EXPECT_THROW(UITools::GetKeyBoardHeight(), std::runtime_error);
}
