// Tile, world and screen conversions on the staggered diamond grid, and the map-camera queries.
#include "world/map/MapHelper.h"
#include "MapFixture.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/TextureTiling.h"

using Game::MapHelper;

namespace {

// Adds only a log counter to the shared map scene. No rig exists until a test builds one, so a
// test can check the no-camera answers before calling OrthographicRig.
struct MapHelperTest : kdvtest::MapFixture {
    // Counts matching messages since the fixture was built. GoogleTest builds a new fixture for
    // each test, so exact totals can be compared without subtracting an earlier count.
    size_t NoCameraWarnings() const { return fx.log.CountContaining(MapHelper::kNoCameraWarning); }
};

}  // namespace

// A tile (x, y) has its centre at (x × width / 2, −y × height / 2), so with 2 × 1 tiles, tile (3,
// 1) sits at world (3, −0.5). World y runs up while tile y runs down, which is why (−4, 3) belongs
// to tile (−4, −6).
TEST_F(MapHelperTest, WorldPointsFindTheTileWhoseCentreIsNearest) {
    struct Case {
        Vector2 world;
        Vector2 tile;  // tile size 2 × 1
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},        {{1, 0}, {0, 0}},  // a = nearest(0.5) = 0, b = nearest(−0.5) = 0: halves go to even
        {{3, -0.5f}, {3, 1}},    {{3.4f, -0.4f}, {3, 1}},  // inside the diamond of (3, 1)
        {{2.6f, -0.6f}, {3, 1}}, {{-1, -0.5f}, {-1, 1}},  {{0, -1}, {0, 2}}, {{2, 0}, {2, 0}}, {{-4, 3}, {-4, -6}},
    };
    for (const auto& c : cases) {
        // The z of 7 must not influence the result, since only x and y decide the tile.
        const Vector2 got = MapHelper::WorldPositionToLocation({c.world.x, c.world.y, 7}, 2, 1);
        EXPECT_EQ(got, c.tile) << c.world.x << "," << c.world.y;
        // Starting from 99, a value no case expects, makes an output that was never written fail
        // the comparison.
        int x = 99, y = 99;
        MapHelper::WorldPositionToLocation(c.world.x, c.world.y, 2, 1, x, y);
        EXPECT_EQ(Vector2(static_cast<float>(x), static_cast<float>(y)), c.tile);
    }
}

TEST_F(MapHelperTest, TileCentresConvertBackToTheirTiles) {
    const Vector2 sizes[] = {{2, 1}, {3.5f, 1.75f}, {256, 128}};
    for (const Vector2 size : sizes)
        for (int x = -7; x <= 7; ++x)
            for (int y = -7; y <= 7; ++y) {
                // Mixed parity names no tile on the staggered grid. Index (1, 0) would land on
                // world (1, 0), a corner shared by neighbouring diamonds, which converts to (0, 0)
                // and could not round-trip.
                if ((x + y) % 2 != 0) continue;  // equal parity only
                float px = 0, py = 0;
                MapHelper::LocationToWorldPosition(x, y, size.x, size.y, px, py);
                EXPECT_FLOAT_EQ(px, x * size.x * 0.5f);
                EXPECT_FLOAT_EQ(py, -y * size.y * 0.5f);
                int bx = 0, by = 0;
                MapHelper::WorldPositionToLocation(px, py, size.x, size.y, bx, by);
                EXPECT_EQ(bx, x);
                EXPECT_EQ(by, y);
            }
    EXPECT_EQ(MapHelper::LocationToWorldPosition(Vector2(3, 1), 2, 1), Vector2(3, -0.5f));
}

TEST_F(MapHelperTest, ScreenPointsMapToTilesThroughEitherCamera) {
    OrthographicRig(12.5f);  // 20 pixels per unit
    // Moving the rig puts world (10, −5) at the screen centre, so a conversion that ignored the
    // camera position would fail the cases below.
    rigObj->transform().SetPosition({10, -5, 0});
    struct Case {
        Vector3 screen;
        Vector2 tile;
    };
    // Pixel (540, 250) is 40 pixels right of the centre, or 2 units, giving world (12, −5) and
    // tile (12, 10). Pixel (520, 240) is 1 unit right and half a unit down, giving world (11,
    // −5.5) and tile (11, 11).
    const Case cases[] = {{{500, 250, 0}, {10, 10}}, {{540, 250, 0}, {12, 10}}, {{520, 240, 0}, {11, 11}}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapHelper::ScreenPositionToLocation(c.screen, 2, 1, cam), c.tile) << c.screen.x;
        const Vector2 back = MapHelper::LocationToScreenPosition(c.tile, 2, 1, cam);
        // Converting the tile back gives the screen point of its centre, which need not be the
        // starting pixel, so the round trip compares tiles.
        EXPECT_EQ(MapHelper::ScreenPositionToLocation({back.x, back.y, 0}, 2, 1, cam), c.tile);
    }
    const Vector2 centre = MapHelper::LocationToScreenPosition(Vector2(12, 10), 2, 1, cam);
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 250, 1e-3);
    int x = 0, y = 0;
    MapHelper::ScreenPositionToLocation(540, 250, 2, 1, cam, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 10);
    // The view is 2 × 12.5 = 25 units high over 500 pixels, so 20 pixels make 20 × 25 / 500 = 1
    // unit.
    EXPECT_FLOAT_EQ(MapHelper::ConvertPixelLenToMeter(20, 12.5f, 500), 1);

    // A perspective camera: where the screen ray meets the map plane.
    SceneObject::DestroyImmediate(rigObj);
    // This overwrites rigObj and cam, so the orthographic rig has to be destroyed beforehand,
    // while rigObj still points to it.
    PerspectiveRig(-30);
    for (const Vector2 tile : {Vector2(0, 0), Vector2(4, 2), Vector2(-9, 3)}) {
        const Vector2 s = MapHelper::LocationToScreenPosition(tile, 2, 1, cam);
        EXPECT_EQ(MapHelper::ScreenPositionToLocation({s.x, s.y, 0}, 2, 1, cam), tile);
    }
}

// A zero width or height would otherwise mean dividing by zero: 3 / 0 is infinite and 0 / 0 is not
// a number, and neither converts to a valid int. The cases cover both kinds, with one side or both
// sides zero.
TEST_F(MapHelperTest, AZeroTileSizeAnswersTheOriginTileInEveryForm) {
    OrthographicRig(12.5f);
    struct Case {
        float width, height;
        Vector3 world;
    };
    const Case cases[] = {
        {0, 1, {3, -2, 0}}, {2, 0, {3, -2, 0}}, {0, 0, {3, -2, 0}}, {0, 0, {0, 0, 0}}, {0, 1, {0, 5, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(MapHelper::WorldPositionToLocation(c.world, c.width, c.height), Vector2(0, 0));
        // Starting from 7 shows that the origin is really written to the outputs, not just left
        // there.
        int x = 7, y = 7;
        MapHelper::WorldPositionToLocation(c.world.x, c.world.y, c.width, c.height, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(MapHelper::ScreenPositionToLocation({540, 250, 0}, c.width, c.height, cam), Vector2(0, 0));
    }
}

// The rectangle is given by its centre and full size, and IsIntersectCamera finds the rig by
// itself. A shared edge counts as an intersection.
TEST_F(MapHelperTest, RectanglesIntersectTheViewAreaTouchingEdgesIncluded) {
    Game::MapCamera* rig = OrthographicRig(12.5f);
    rig->mapAreaBounds = Bounds({0, 5, 0}, {10, 10, 0});  // x −5..5, y 0..10
    struct Case {
        float cx, cy, w, h, extend;
        bool expected;
    };
    // The extend distance applies in full on a side. A 1 × 1 rectangle at y −2 ends at −1.5, and
    // an extend of 1.5 brings it exactly to the area's lower edge at 0. At x −6.01 the right edge
    // is −5.01, just short of −5.
    const Case cases[] = {
        {0, -2, 1, 5, 0, true},  // reaches up to y 0.5
        {0, -2, 1, 1, 0, false},     {0, -2, 1, 1, 1.5f, true},
        {-6, 5, 2, 2, 0, true},  // right edge on the area's left edge
        {-6.01f, 5, 2, 2, 0, false}, {6, 5, 2, 2, 0, true},
        {0, 11, 2, 2, 0, true},  // bottom edge on the area's top edge
        {0, 11.5f, 2, 2, 0, false},  {0, 5, 100, 100, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapHelper::IsIntersectCamera(c.cx, c.cy, c.w, c.h, c.extend), c.expected)
            << c.cx << "," << c.cy << " " << c.w << "x" << c.h << " +" << c.extend;
}

// The first half must run before any rig is built. Each of the four queries then logs one warning
// and returns its fallback: tile (0, 0) for the ray, −1 for the centre outputs, false for the
// intersection.
TEST_F(MapHelperTest, CameraQueriesReadTheRigOrWarnWithoutOne) {
    float px = 0, py = 0;
    int lx = 0, ly = 0;
    EXPECT_EQ(MapHelper::InputRaycastLocation({10, 10}, 2, 1), Vector2(0, 0));
    MapHelper::GetCameraCenterLocation(lx, ly);
    MapHelper::GetCameraCenterPosition(px, py);
    EXPECT_FALSE(MapHelper::IsIntersectCamera(0, 0, 1, 1, 0));
    EXPECT_EQ(lx, -1);
    EXPECT_EQ(ly, -1);
    EXPECT_FLOAT_EQ(px, -1);
    EXPECT_FLOAT_EQ(py, -1);
    EXPECT_EQ(NoCameraWarnings(), 4u);

    Game::MapCamera* rig = OrthographicRig(12.5f);
    rigObj->transform().SetPosition({10, -5, 0});
    MapHelper::GetCameraCenterLocation(lx, ly);  // no tile size yet: the neutral tile, no crash
    // lx still held −1 from the query without a rig, so 0 proves that this call wrote it.
    EXPECT_EQ(lx, 0);
    rig->SetTileSize(2, 1);
    MapHelper::GetCameraCenterLocation(lx, ly);
    MapHelper::GetCameraCenterPosition(px, py);
    EXPECT_EQ(lx, 10);
    EXPECT_EQ(ly, 10);
    EXPECT_FLOAT_EQ(px, 10);
    EXPECT_FLOAT_EQ(py, -5);
    // The tap ray goes through the main camera onto the map collider; a miss is the origin.
    EXPECT_EQ(MapHelper::InputRaycastLocation({540, 250}, 2, 1), Vector2(12, 10));
    // Without the collider the same ray hits nothing and the answer changes from (12, 10) to (0,
    // 0).
    SceneObject::DestroyImmediate(ground);
    EXPECT_EQ(MapHelper::InputRaycastLocation({540, 250}, 2, 1), Vector2(0, 0));
    // A ray that misses is not a missing camera, so the count stays at the four warnings from
    // before the rig existed.
    EXPECT_EQ(NoCameraWarnings(), 4u);
}

TEST_F(MapHelperTest, MeshTilingSetsTheOwnMaterialsMainTextureScale) {
    SceneObject* quad = SceneObject::Create("Quad");
    auto* renderer = quad->AddComponent<platform::engine::MeshRenderer>();
    auto shared = std::make_shared<platform::engine::Material>("Map/Ground");
    renderer->sharedMaterial = shared;
    MapHelper::SetMeshTiling(quad, 4, 2);
    EXPECT_EQ(platform::engine::TextureTiling::GetTextureScale(renderer->material(), "_MainTex"), Vector2(4, 2));
    // The shared material keeps its scale of (1, 1). Writing to it would retile every renderer
    // that uses it.
    EXPECT_EQ(platform::engine::TextureTiling::GetTextureScale(*shared, "_MainTex"), Vector2(1, 1));

    // An object without a renderer is reported by name, and a null object is reported too instead
    // of crashing, which makes two errors in all.
    MapHelper::SetMeshTiling(SceneObject::Create("Plain"), 4, 2);
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "设置Mesh Tiling失败，找不到组件 Plain"));
    MapHelper::SetMeshTiling(nullptr, 1, 1);
    EXPECT_EQ(fx.log.CountContaining("设置Mesh Tiling失败"), 2u);
}
