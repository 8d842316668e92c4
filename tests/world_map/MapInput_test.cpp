// Taps on the map reach the scripts as tiles; presses and releases over the interface, long
// presses, far drags and quick repeats do not.
#include "world/map/MapInput.h"
#include "MapFixture.h"
#include "platform/uikit/Physics2DRaycaster.h"

using Game::MapInput;

namespace {

struct MapInputTest : kdvtest::MapFixture {
    MapInput* input = nullptr;
    std::vector<Vector2> taps;

    MapInputTest() {
        OrthographicRig(12.5f);  // 20 pixels per unit, centred on the origin
        input = SceneObject::Create("MapInput")->AddComponent<MapInput>();
        input->camera = cam;
        input->raycaster = cam->sceneObject()->AddComponent<platform::uikit::PhysicsRaycaster>();
        input->raycaster2D = cam->sceneObject()->AddComponent<platform::uikit::Physics2DRaycaster>();
        input->SetTileSize(2, 1);
        input->onClickTile = [this](float x, float y) { taps.emplace_back(x, y); };
        Frames(30);  // half a second in: past the first interval lock
    }
    void Down(Vector2 p) {
        fx.engine->input().QueuePointerDown(p);
        Frame({});
    }
    void Up(Vector2 p) {
        fx.engine->input().QueuePointerUp(p);
        Frame({});
    }
    void Tap(Vector2 p, int heldFrames = 3) {
        Down(p);
        Frames(heldFrames);
        Up(p);
    }
};

}  // namespace

TEST_F(MapInputTest, ShortTapReportsTheTileUnderThePointer) {
    Tap({540, 250});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], Vector2(2, 0));  // world (2, 0)
    Frames(15);
    Down({500, 230});
    Up({505, 234});  // 6.4 px of travel is still a tap
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[1], Vector2(0, 2));  // world (0.25, −0.8)
}

TEST_F(MapInputTest, LongPressesFarDragsAndSameFrameClicksAreNoTaps) {
    Tap({540, 250}, 35);  // held about 0.6 s
    Down({500, 250});
    Up({520, 250});  // 20 px away
    fx.engine->input().QueuePointerDown({500, 250});
    fx.engine->input().QueuePointerUp({500, 250});
    Frame({});
    EXPECT_TRUE(taps.empty());
}

TEST_F(MapInputTest, QuickRepeatsCountOnceUntilAReleaseOverTheInterfaceClearsTheLock) {
    InterfaceAt({100, 100}, {100, 100});
    Tap({540, 250}, 1);
    Frames(1);
    Tap({540, 250}, 1);  // about 0.07 s after the first
    EXPECT_EQ(taps.size(), 1u);

    Tap({100, 100}, 1);  // on the interface: no tap, and the interval lock is gone
    Tap({540, 250}, 1);
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(MapInputTest, PressOverTheInterfaceEndingOnTheMapIsNoTapOnceTheGameRanLongEnough) {
    InterfaceAt({100, 100}, {100, 100});
    Down({100, 100});
    EXPECT_FLOAT_EQ(input->mouseDownTime, 0);
    Frames(2);
    Up({105, 104});
    EXPECT_TRUE(taps.empty());
}

TEST_F(MapInputTest, DisabledInputStopsTapsAndBothEventRayCasters) {
    input->SetInputEnable(false);
    EXPECT_FALSE(input->raycaster->enabled());
    EXPECT_FALSE(input->raycaster2D->enabled());
    Tap({540, 250});
    EXPECT_TRUE(taps.empty());
    input->SetInputEnable(true);
    EXPECT_TRUE(input->raycaster->enabled());
    Tap({540, 250});
    EXPECT_EQ(taps.size(), 1u);

    input->camera = nullptr;  // without its camera the component does nothing
    Frames(20);
    Tap({540, 250});
    EXPECT_EQ(taps.size(), 1u);
}
