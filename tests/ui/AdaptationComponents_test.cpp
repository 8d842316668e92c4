/*
 * Checks three layout components on live scene objects: the notch shift of edge elements, an
 * object that keeps its size on screen, and the menu fitter. Each test builds its objects by hand,
 * changes the screen or a transform, and then steps frames, since the components act on a change
 * during a frame and not at the moment it is made. Expected positions and scales are therefore
 * read only after a step.
 */
#include "UiRootFixture.h"

#include "ui/layout/GameObjectFixedScreenSize.h"
#include "ui/layout/WXMenuFitter.h"

using KDV::UI::NotchFit;
using platform::engine::SceneObject;
using platform::engine::ScreenOrientation;
using platform::engine::Vector2;

namespace {
struct AdaptationTest : kdvtest::UiRootFixture {
    platform::uikit::RectTransform* Element(const char* name) {
        return platform::uikit::EnsureRectTransform(SceneObject::Create(name));
    }
};
}  // namespace

TEST_F(AdaptationTest, NotchFitListsHoldNoDuplicates) {
    auto* fit = SceneObject::Create("Fit")->AddComponent<NotchFit>();
    auto* a = Element("A");
    fit->AddLeftElement(a);
    fit->AddLeftElement(a);
    EXPECT_EQ(fit->leftElements.size(), 1u);
    fit->RemoveLeftElement(a);
    // Removing an element that is already gone must do no harm.
    fit->RemoveLeftElement(a);
    EXPECT_TRUE(fit->leftElements.empty());
    fit->AddRightElement(a);
    EXPECT_EQ(fit->rightElements.size(), 1u);
}

TEST_F(AdaptationTest, NotchFitWithZeroOffsetNeverMovesAnything) {
    auto* fit = SceneObject::Create("Fit")->AddComponent<NotchFit>();
    auto* left = Element("L");
    auto* right = Element("R");
    fit->AddLeftElement(left);
    fit->AddRightElement(right);
    Step();
    // The start is read after a first frame, so whatever that frame sets up is not taken for a
    // notch shift.
    const Vector2 leftStart = left->anchoredPosition(), rightStart = right->anchoredPosition();
    for (auto o :
         {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeLeft}) {
        fx.engine->screen().orientation = o;
        Step();
    }
    EXPECT_TRUE(NotchFit::isInitialized);
    EXPECT_EQ(left->anchoredPosition(), leftStart);
    EXPECT_EQ(right->anchoredPosition(), rightStart);
    // With a zero offset the component doesn't even record the turn: the stored orientation is
    // still Portrait after three landscape ones.
    EXPECT_EQ(fit->curScreenOrientation, ScreenOrientation::Portrait);
}

TEST_F(AdaptationTest, NotchFitShiftsAndUndoesAcrossLandscapeTurns) {
    // The offset is static, so it applies to every NotchFit and is set before this one is created.
    NotchFit::notchFitOffset = {30, 0};
    auto* fit = SceneObject::Create("Fit")->AddComponent<NotchFit>();
    auto* left = Element("L");
    auto* right = Element("R");
    fit->AddLeftElement(left);
    fit->AddRightElement(right);
    auto* gone = Element("Gone");
    fit->AddLeftElement(gone);
    SceneObject::DestroyImmediate(gone->sceneObject());  // dead elements are skipped
    left->SetAnchoredPosition({0, 0});
    right->SetAnchoredPosition({0, 0});

    fx.engine->screen().orientation = ScreenOrientation::LandscapeLeft;
    // Two frames tell the cases apart: a shift applied on each of them would give 60, not 30.
    Step(2);  // applied once per turn, not per frame
    EXPECT_EQ(left->anchoredPosition(), (Vector2{30, 0}));
    EXPECT_EQ(right->anchoredPosition(), (Vector2{0, 0}));
    // The turn first takes back the left shift, 30 to 0, then moves the right element the opposite
    // way, to -30.
    fx.engine->screen().orientation = ScreenOrientation::LandscapeRight;
    Step();
    EXPECT_EQ(left->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(right->anchoredPosition(), (Vector2{-30, 0}));
    // Turning back shows that shifts don't add up over repeated turns.
    fx.engine->screen().orientation = ScreenOrientation::LandscapeLeft;
    Step();
    EXPECT_EQ(left->anchoredPosition(), (Vector2{30, 0}));
    EXPECT_EQ(right->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(NotchFit::NotchFitOffset(), (Vector2{30, 0}));
}

TEST_F(AdaptationTest, FixedScreenSizeFollowsTheObjectsMovesOnly) {
    // On a square screen the vertical and horizontal fields of view are equal, which keeps the
    // pixel sums below simple.
    fx.engine->screen().SetSize(1000, 1000);
    SceneObject* camObj = SceneObject::Create("Main");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<platform::engine::Camera>();
    cam->SetFieldOfView(90);
    SceneObject* obj = SceneObject::Create("Marker");
    obj->transform().SetPosition({0, 0, 10});
    obj->transform().SetLocalScale({2, 2, 2});
    auto* fixed = obj->AddComponent<GameObjectFixedScreenSize>();
    // This frame takes the reference: 500 pixels over 10 units is 50 for one unit, whatever the
    // object's own scale of 2. Later scales follow from it: at distance 20 a unit covers 25
    // pixels, so the scale becomes 2 x 50 / 25 = 4.
    Step();
    // 90 degrees on a square screen: half-width 10 units at distance 10 is 500 pixels.
    EXPECT_NEAR(fixed->defaultScreenWidth, 50, 1e-3f);
    obj->transform().SetPosition({0, 0, 20});
    Step();
    EXPECT_NEAR(obj->transform().localScale().x, 4, 1e-4f);  // twice as far, twice as big
    camObj->transform().SetPosition({0, 0, 10});             // a camera move alone changes nothing
    // The distance is back to 10, so a recalculation would give 2; the scale staying at 4 proves
    // there was none.
    Step();
    EXPECT_NEAR(obj->transform().localScale().x, 4, 1e-4f);
    obj->transform().SetPosition({0, 0, 15});
    // At distance 5 a unit covers 100 pixels, hence 2 x 50 / 100 = 1. The camera's earlier move
    // counts now that the object itself has moved.
    Step();
    EXPECT_NEAR(obj->transform().localScale().x, 1, 1e-4f);  // 5 from the camera now
}

TEST_F(AdaptationTest, MenuFitterEndsItsRoutineAfterOneFrame) {
    SceneObject::Create("Fitter")->AddComponent<WXMenuFitter>();
    // Three frames let the routine run past its first one; the check is that no exception has been
    // logged by then.
    Step(3);
    EXPECT_EQ(fx.log.Count(platform::engine::LogType::Exception), 0u);
}
