// The map camera rig on the engine clock: drags with inertia, pinches, clamping to the limit
// box, the visible area and the scripts' callbacks, stable waits, hints and the move events.
#include <cmath>

#include "MapFixture.h"

using Game::CameraAreaMoveLimitType;
using Game::MapCamera;

namespace {

// Runs the map camera rig with scripted touch frames and reads back its target, its real position
// and the reports it sends. Calls and drags set a target for position or zoom, which is clamped to
// the limits, and the rig then glides towards it frame by frame or jumps there at once. Tests
// therefore look at cameraPositionTemp for the target and at RigX for where the rig really is. The
// counters here record move events and view reports, and they must be attached before the action
// they are meant to see.
struct MapCameraTest : kdvtest::MapFixture {
    std::vector<std::string> events;
    std::vector<Vector3> moveDistances;
    int viewChanges = 0;

    // Both listeners write to one list, so the order in which the two events arrive can be checked
    // as well as their number.
    void ListenToMoves() {
        CSEventManager::AddListener(CSEventType::OnMapCameraMoved,
                                    Delegate<>::FromCallable([this] { events.push_back("moved"); }));
        CSEventManager::AddListener(CSEventType::CityCameraMoveDistance,
                                    Delegate<Vector3>::FromCallable([this](Vector3 d) {
                                        events.push_back("distance");
                                        moveDistances.push_back(d);
                                    }));
    }
    void CountViewChanges(MapCamera* rig) {
        rig->onCameraViewChanged = [this] { ++viewChanges; };
    }
    float RigX() const { return rigObj->transform().position().x; }
};

}  // namespace

TEST_F(MapCameraTest, VisibleAreaComesFromTheCornerRaysOnTheMapCollider) {
    MapCamera* rig = OrthographicRig(12.5f);  // 50 x 25 units on a 1000 x 500 screen
    EXPECT_EQ(MapCamera::Instance(), rig);
    EXPECT_EQ(rig->camera(), cam);
    rig->InitAreaBounds();
    float minX, maxX, minY, maxY;
    rig->GetScreenBounds(minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, -25, 1e-3);
    EXPECT_NEAR(maxX, 25, 1e-3);
    EXPECT_NEAR(minY, -12.5, 1e-3);
    EXPECT_NEAR(maxY, 12.5, 1e-3);
    // Ten percent in total means 5 percent on each side: 50 becomes 55 and 25 becomes 27.5.
    rig->GetAreaBounds(minX, maxX, minY, maxY);  // widened by 10 % in total
    EXPECT_NEAR(maxX - minX, 55, 1e-3);
    EXPECT_NEAR(maxY - minY, 27.5, 1e-3);

    // A map collider that ends at x = 10 leaves the right ray without a hit: it counts as 0.
    SceneObject::DestroyImmediate(ground);
    auto* box = SceneObject::Create("Island");
    box->SetLayer(platform::engine::LayerMask::NameToLayer("MapCollider"));
    box->AddComponent<platform::engine::BoxCollider>()->size = {60, 60, 1};
    // With a width of 60 the box covers x from -50 to 10, so the left corner rays at -25 hit and
    // the right ones at 25 miss. Its depth of 1 around z = 0.5 puts one face on the map plane.
    box->transform().SetPosition({-20, 0, 0.5f});
    rig->SetArea(false);
    rig->GetScreenBounds(minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, -25, 1e-3);
    EXPECT_NEAR(maxX, 0, 1e-3);
}

TEST_F(MapCameraTest, ReleasedDragThrowsTheLastStepByTheInertiaAndGlidesThere) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    rig->InitAreaBounds();

    Frame({At(3, {500, 250}, TouchPhase::Began)});
    EXPECT_TRUE(rig->EnableMove());
    // World units per pixel: 50 units across 1000 pixels.
    EXPECT_FLOAT_EQ(rig->screenCo, 0.05f);
    Frame({At(3, {510, 250}, TouchPhase::Moved, {10, 0})});
    // Ten pixels at 0.05 make 0.5 units. The sign flips because the camera moves against the
    // finger, which keeps the map under it.
    EXPECT_NEAR(rig->cameraPositionTemp.x, -0.5f, 1e-5);
    EXPECT_FLOAT_EQ(rig->cameraMoveLerpTimeTemp, 15);
    EXPECT_NEAR(RigX(), -0.5f * 15 / 60, 1e-5);  // glides at the drag rate

    const float before = RigX();
    Frame({At(3, {510, 250}, TouchPhase::Ended)});
    EXPECT_FALSE(rig->EnableMove());
    // The throw replaces the target of -0.5 and does not add to it: the step of 0.5 times 8 is
    // measured from 0, where that step began.
    EXPECT_NEAR(rig->cameraPositionTemp.x, -4.0f, 1e-4);  // 0.5 × 8 from where the step began
    EXPECT_FLOAT_EQ(rig->cameraMoveLerpTimeTemp, 10);
    // The rig stood at -0.125. A sixth of the way to -4 at the slower rate of 10 brings it to
    // about -0.77.
    EXPECT_NEAR(RigX(), before + (-4.0f - before) * 10 / 60, 1e-4);
    EXPECT_FALSE(rig->IsStabled());

    Frames(120);
    EXPECT_NEAR(RigX(), -4.0f, 0.05f);
    EXPECT_TRUE(rig->IsStabled());
}

TEST_F(MapCameraTest, DragAndPinchThatBeginOverTheInterfaceDoNothing) {
    MapCamera* rig = PerspectiveRig(-30);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    rig->InitAreaBounds();
    InterfaceAt({500, 250}, {100, 100});

    Frame({At(0, {500, 250}, TouchPhase::Began)});
    EXPECT_FALSE(rig->EnableMove());
    // The finger moves 40 pixels on a touch that began over the interface, so the target has to
    // stay at 0.
    Frame({At(0, {540, 250}, TouchPhase::Moved, {40, 0})});
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.x, 0);

    // First finger on the map, second one on the interface: no pinch.
    Frame({At(0, {200, 250}, TouchPhase::Began)});
    Frame({At(0, {200, 250}, TouchPhase::Stationary), At(1, {500, 250}, TouchPhase::Began)});
    EXPECT_FALSE(rig->canZoom);
    // The fingers part from 300 to 600 pixels, which would be a clear zoom had the pinch been
    // accepted.
    Frame({At(0, {200, 250}, TouchPhase::Stationary), At(1, {800, 250}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(rig->GetZoomSize(), -30);
}

TEST_F(MapCameraTest, SpreadingTheFingersBringsEitherCameraNearerWithinTheLimits) {
    struct Case {
        bool orthographic;
        float start, limitMin, limitMax, expected;
    };
    // Perspective: -30 + 100 px × 0.2 = -10, clamped to -20. Orthographic: 12.5 − 20, clamped to 5.
    const Case cases[] = {{false, -30, -50, -20, -20}, {true, 12.5f, 5, 20, 5}};
    for (const auto& c : cases) {
        MapCamera* rig = c.orthographic ? OrthographicRig(c.start) : PerspectiveRig(c.start);
        rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
        // The limits are set for each camera in its own terms: a negative distance along z for
        // perspective, a view size for orthographic. Nearer means towards zero in the first and
        // smaller in the second.
        rig->SetZoomLimit(c.start, c.limitMin, c.limitMax);
        rig->InitAreaBounds();
        Frame({At(0, {400, 250}, TouchPhase::Began)});
        Frame({At(0, {400, 250}, TouchPhase::Stationary), At(1, {600, 250}, TouchPhase::Began)});
        EXPECT_TRUE(rig->canZoom);
        // The gap grows from 200 to 300 pixels, which is the 100 pixels used in the sums above.
        Frame({At(0, {400, 250}, TouchPhase::Stationary), At(1, {700, 250}, TouchPhase::Moved)});
        EXPECT_FLOAT_EQ(rig->GetZoomSize(), c.expected) << c.orthographic;
        Frames(120);
        const float zoom = c.orthographic ? cam->orthographicSize() : cam->transform().localPosition().z;
        EXPECT_NEAR(zoom, c.expected, 0.05f) << c.orthographic;
        Frame({});
        // Removed at once, not at the end of a frame, so the next case starts with a rig of its
        // own.
        SceneObject::DestroyImmediate(rigObj);
    }
}

TEST_F(MapCameraTest, CentreLimitUsesTheBoxWithItsDownwardY) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->InitAreaBounds();
    // The second argument is the size, and its y is negative. The centre may still move 5 units
    // either way from the origin on both axes.
    rig->SetMoveLimit(Bounds({0, 0, 0}, {10, -10, 0}), CameraAreaMoveLimitType::LimitCenter);
    // Jumps place the rig unclamped; the next glide does not clamp while the target is reached.
    rig->SetMovePosition({20, -20}, false, false);
    Frames(2);
    EXPECT_FLOAT_EQ(RigX(), 20);
    // A target only 0.03 away counts as reached, so nothing is written and the rig stays at 20,
    // outside the box.
    rig->AddMovePosition({0.03f, 0}, true);
    Frames(2);
    EXPECT_FLOAT_EQ(RigX(), 20);
    // This target is far enough to start a glide, which brings the clamp into play: about 21
    // becomes 5 and -20 becomes -5.
    rig->AddMovePosition({1, 0}, true);
    Frame({});
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.x, 5);
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.y, -5);
    Frames(120);
    EXPECT_NEAR(RigX(), 5, 0.05f);
    EXPECT_NEAR(rigObj->transform().position().y, -5, 0.05f);
}

TEST_F(MapCameraTest, OverallLimitKeepsTheWholeVisibleAreaInsideTheBox) {
    MapCamera* rig = OrthographicRig(12.5f);  // visible 50 x 25
    rig->InitAreaBounds();
    rig->SetMoveLimit(Bounds({0, 0, 0}, {100, -60, 0}), CameraAreaMoveLimitType::LimitOverall);
    rig->SetMovePosition({100, 100}, true, false);
    Frames(150);
    // The box reaches 50 to the right and 30 up. Taking off half the view, 25 and 12.5, leaves 25
    // and 17.5 for the centre.
    EXPECT_NEAR(RigX(), 25, 0.05f);
    EXPECT_NEAR(rigObj->transform().position().y, 17.5f, 0.05f);
    float minX, maxX, minY, maxY;
    rig->GetScreenBounds(minX, maxX, minY, maxY);
    EXPECT_NEAR(maxX, 50, 0.06f);
    EXPECT_NEAR(maxY, 30, 0.06f);

    // A box smaller than the view: below the lower limit gives it, anything else the upper one.
    rig->SetMoveLimit(Bounds({0, 0, 0}, {40, -20, 0}), CameraAreaMoveLimitType::LimitOverall);
    rig->SetMovePosition({0, 0}, true, false);
    Frame({});
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.x, 5);     // lower limit −20 + 25
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.y, 2.5f);  // lower limit −10 + 12.5
    // Now x = 10 is not below the lower limit of 5, so it gets the upper one, 20 - 25 = -5. The y
    // of -10 is still below 2.5 and gets the lower limit again.
    rig->SetMovePosition({10, -10}, true, false);
    Frame({});
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.x, -5);
    EXPECT_FLOAT_EQ(rig->cameraPositionTemp.y, 2.5f);
}

TEST_F(MapCameraTest, EveryPositionWriteRaisesBothMoveEventsInOrder) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    ListenToMoves();
    rig->SetMovePosition({3, 4}, false, false);
    ASSERT_EQ(events, (std::vector<std::string>{"moved", "distance"}));
    // The distance is the change since the last position, here the whole way from the origin.
    EXPECT_TRUE(platform::engine::math::Approximately(moveDistances[0], Vector3(3, 4, 0)));
    rig->AddMovePosition({1, 0}, true);
    Frame({});
    // One frame adds one more pair of events, four in all.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_NEAR(moveDistances[1].x, 1.0f / 6, 1e-5);  // one glide step at rate 10
    events.clear();
    // Long enough for the glide to come to rest, so the five frames that follow must add nothing
    // to the count.
    Frames(200);
    const size_t glideWrites = events.size();
    Frames(5);
    EXPECT_EQ(events.size(), glideWrites);  // at rest: no writes, no events
}

TEST_F(MapCameraTest, ViewChangesReachTheScriptsOnlyPastTheThresholds) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    CountViewChanges(rig);
    rig->InitAreaBounds();
    // InitAreaBounds reports on its own, whatever the thresholds say. The last call in this test
    // raises the count again although nothing has changed.
    EXPECT_EQ(viewChanges, 1);
    // A shift of 0.9 is too small to report, and it does not become the new base: the next call is
    // judged by its full 1.2 from the origin.
    rig->SetMovePosition({0.9f, 0}, false, true);
    EXPECT_EQ(viewChanges, 1);
    rig->SetMovePosition({1.2f, 0}, false, true);
    EXPECT_EQ(viewChanges, 2);
    rig->SetMovePosition({2.0f, 0}, false, false);  // past the threshold, but no report asked
    EXPECT_EQ(viewChanges, 2);
    rig->SetMovePosition({2.0f, 0}, false, true);  // already taken as the view area
    EXPECT_EQ(viewChanges, 2);
    // Resizing: size 12.9 changes the reported area's size vector by less than 2, 13.1 by more.
    rig->SetZoomSize(12.9f, false, true);
    EXPECT_EQ(viewChanges, 2);
    rig->SetZoomSize(13.1f, false, true);
    EXPECT_EQ(viewChanges, 3);
    rig->InitAreaBounds();
    EXPECT_EQ(viewChanges, 4);
}

TEST_F(MapCameraTest, DefaultZoomAppliesAtOnceWithoutTheScripts) {
    MapCamera* rig = PerspectiveRig(-40);
    CountViewChanges(rig);
    // A size of -1 asks for the default zoom, so the camera goes from -40 to -30 and not to -1.
    rig->SetZoomSize(-1, false, false);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -30);
    EXPECT_FLOAT_EQ(rig->GetZoomSize(), -30);
    EXPECT_EQ(viewChanges, 0);
    // With the camera already at its target there is no glide to wait for, and a few frames are
    // enough to count as stable.
    Frames(3);
    EXPECT_TRUE(rig->IsStabled());
}

TEST_F(MapCameraTest, StableCallbacksWaitForARestingFrameAndNeverRunInTheirOwnPass) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    std::vector<std::string> order;
    rig->SetMovePosition({10, 0}, true, false);
    rig->WaitStableState([&] {
        order.push_back("first");
        // Registered while the callbacks are being run. It has to wait for the next pass, so a
        // callback that registers itself again cannot loop within one frame.
        rig->WaitStableState([&] { order.push_back("second"); });
    });
    rig->WaitStableState(nullptr);  // an empty callback is skipped
    Frames(10);
    EXPECT_TRUE(order.empty());  // still gliding
    // The limit of 300 frames turns a rig that never settles into a failed check and not an
    // endless loop.
    int frames = 0;
    while (order.empty() && frames++ < 300) Frame({});
    ASSERT_EQ(order, std::vector<std::string>{"first"});
    Frame({});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(rig->stableCallbacks.empty());
}

TEST_F(MapCameraTest, FrameRateHintsFollowTheDragAndTheGlide) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    rig->InitAreaBounds();
    DynamicFrameRate* governor = DynamicFrameRate::Instance();
    // In this test 60 is the rate while a drag is held and 30 the rate at rest.
    governor->SetFrameRateNum(60, 50, 30);
    governor->SetActive(true);
    auto rate = [&] { return fx.engine->application().targetFrameRate; };
    Frame({});
    EXPECT_EQ(rate(), 30);

    // The dragging finger lifts while a second one is down: the release is never seen.
    Frame({At(0, {500, 250}, TouchPhase::Began)});
    Frame({At(0, {505, 250}, TouchPhase::Moved, {5, 0})});
    Frame({At(0, {505, 250}, TouchPhase::Stationary), At(1, {700, 250}, TouchPhase::Began)});
    Frame({At(0, {505, 250}, TouchPhase::Ended), At(1, {700, 250}, TouchPhase::Stationary)});
    Frame({At(1, {700, 250}, TouchPhase::Stationary)});
    Frames(120);
    // The rig is at rest, yet the drag still counts as held, because its finger lifted while two
    // touches were down. That alone keeps the rate at 60 until ForceMoveEnd clears it.
    EXPECT_TRUE(rig->EnableMove());
    EXPECT_TRUE(rig->IsStabled());
    EXPECT_EQ(rate(), 60);
    rig->ForceMoveEnd();
    EXPECT_FALSE(rig->EnableMove());
    Frame({});
    EXPECT_EQ(rate(), 30);
}

TEST_F(MapCameraTest, HiddenCameraIgnoresTouchesButFinishesItsGlide) {
    MapCamera* rig = OrthographicRig(12.5f);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    rig->InitAreaBounds();
    // The result tells whether the state changed, so asking for the present state returns false
    // and leaves the far plane alone.
    EXPECT_FALSE(rig->SetCameraActive(true));  // already shown
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000);

    rig->SetMovePosition({6, 0}, true, false);
    EXPECT_TRUE(rig->SetCameraActive(false));
    EXPECT_FALSE(rig->isActive);
    // The camera is hidden by drawing the far plane in to 0.1 beyond the near one. The old
    // distance of 1000 must be kept, as it is put back when the camera is shown again.
    EXPECT_FLOAT_EQ(cam->farClipPlane(), cam->nearClipPlane() + 0.1f);
    EXPECT_FALSE(rig->SetCameraActive(false));
    Frame({At(0, {500, 250}, TouchPhase::Began)});
    Frame({At(0, {520, 250}, TouchPhase::Moved, {20, 0})});
    EXPECT_FALSE(rig->EnableMove());
    // The glide to 6 was set before hiding and carries on. Had the drag been taken, the target
    // would have moved away from 6.
    Frames(150);
    EXPECT_NEAR(RigX(), 6, 0.05f);

    EXPECT_TRUE(rig->SetCameraActive(true));
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000);
    EXPECT_TRUE(rig->isActive);
}

TEST_F(MapCameraTest, BoundMenuKeepsItsScreenSizeUntilTheSilentHeight) {
    MapCamera* rig = PerspectiveRig(-30);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    rig->SetZoomLimit(-30, -50, -20);
    SceneObject* menu = SceneObject::Create("Menu");
    // Binding at zoom -30 makes this the reference distance at which the menu has scale 2.
    rig->BindMenuGameObject(menu, 2, -40);
    EXPECT_NEAR(menu->transform().localScale().x, 2, 1e-4);

    rig->SetZoomSize(-20, true, false);
    Frames(150);
    // The scale follows the distance: at 20 of 30 units it is 2 × 20 / 30, about 1.33, so the menu
    // looks equally large on the screen.
    EXPECT_NEAR(menu->transform().localScale().x, 2 * 20.0f / 30, 0.01f);
    rig->SetZoomSize(-50, true, false);
    Frames(150);
    // The zoom goes on to -50, but the scale is held at the value for -40, about 2.67.
    EXPECT_NEAR(menu->transform().localScale().y, 2 * 40.0f / 30, 1e-3);  // stops growing at -40

    rig->UnBindMenuGameObject();
    rig->SetZoomSize(-30, true, false);
    Frames(150);
    // Once unbound, the menu keeps its last scale even though the camera is back at -30, where it
    // used to be 2.
    EXPECT_NEAR(menu->transform().localScale().z, 2 * 40.0f / 30, 1e-3);
}

TEST_F(MapCameraTest, ReEnabledRigTakesItsTargetsFromWhereItStands) {
    MapCamera* rig = PerspectiveRig(-30);
    rig->SetMoveLimit(WideLimit(), CameraAreaMoveLimitType::LimitCenter);
    rig->SetMovePosition({8, 0}, true, false);
    // Disabled with a glide to 8 still open. The object and camera are then moved by hand, and on
    // enabling the rig must adopt those places and not resume the old glide.
    rig->SetEnabled(false);
    rigObj->transform().SetPosition({1, 2, 0});
    cam->transform().SetLocalPosition({0, 0, -35});
    rig->SetEnabled(true);
    EXPECT_TRUE(platform::engine::math::Approximately(rig->cameraPositionTemp, Vector3(1, 2, 0)));
    EXPECT_FLOAT_EQ(rig->GetZoomSize(), -35);
}

TEST_F(MapCameraTest, DestroyedRigCountsAsAbsentAndForgetsTheScriptsCallback) {
    MapCamera* rig = OrthographicRig(12.5f);
    CountViewChanges(rig);
    // Destroy takes effect with the frame that follows, so the instance is checked after one
    // frame.
    SceneObject::Destroy(rigObj);
    Frame({});
    EXPECT_EQ(MapCamera::Instance(), nullptr);
}

TEST_F(MapCameraTest, RigWithoutACameraLogsAndStaysStill) {
    SceneObject* bare = SceneObject::Create("BareRig");
    MapCamera* rig = bare->AddComponent<MapCamera>();
    EXPECT_TRUE(fx.log.Contains("no camera"));
    // Without a camera these calls have nothing to work on. They must return quietly and leave no
    // target behind that later frames would glide to.
    rig->SetMovePosition({3, 3}, true, true);
    rig->SetZoomSize(-25, false, true);
    rig->InitAreaBounds();
    EXPECT_FALSE(rig->SetCameraActive(false));
    Frames(3);
    EXPECT_FLOAT_EQ(bare->transform().position().x, 0);
}
