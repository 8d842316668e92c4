#include <gtest/gtest.h>

#include <cmath>

#include "EffectsTestSupport.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/render/DefaultTextures.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectConversion.h"
#include "ui/effects/PolygonImage.h"
#include "ui/effects/UIPolygonDraw.h"
#include "ui/effects/UIPolygonDraw_lua.h"

using namespace effectstest;

namespace {

struct PolygonGraphics : CanvasFixture {
    // The screen point of a local point of a rect on the overlay canvas.
    static Vector2 ScreenOf(RectTransform* rt, Vector2 local) {
        const Vector3 w = rt->TransformPoint({local.x, local.y, 0});
        return {w.x, w.y};
    }
};

TEST_F(PolygonGraphics, PolygonImageTakesTouchesOnlyInsideItsPolygon) {
    auto* rt = Box("diamond", {30, -20}, {100, 100});
    auto* image = rt->sceneObject()->AddComponent<PolygonImage>();
    auto* collider = rt->sceneObject()->AddComponent<PolygonCollider2D>();
    collider->points = {{0, 50}, {50, 0}, {0, -50}, {-50, 0}};
    f.Step();
    struct Case {
        Vector2 local;
        bool hit;
    } cases[] = {
        {{0, 0}, true},    {{20, 20}, true},   {{-24, -24}, true},  // inside the diamond
        {{40, 40}, false}, {{-45, 30}, false},                      // inside the rect, outside the diamond
        {{0, 60}, false},                                           // outside the rect: the rect decides first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x << ", " << c.local.y);
        EXPECT_EQ(image->Raycast(ScreenOf(rt, c.local), nullptr), c.hit);
    }
    EXPECT_EQ(image->Polygon(), collider);

    // The collider's offset moves the shape within the rect.
    collider->offset = {25, 0};
    EXPECT_FALSE(image->Raycast(ScreenOf(rt, {-40, 0}), nullptr));
    EXPECT_TRUE(image->Raycast(ScreenOf(rt, {40, 0}), nullptr));
}

TEST_F(PolygonGraphics, PolygonImageWithoutColliderTakesNoTouchAndSaysWhy) {
    auto* rt = Box("square", {0, 0}, {100, 100});
    auto* image = rt->sceneObject()->AddComponent<PolygonImage>();
    f.Step();
    EXPECT_FALSE(image->Raycast(ScreenOf(rt, {0, 0}), nullptr));
    EXPECT_TRUE(f.log.Contains(LogType::Error, "has no PolygonCollider2D"));
}

TEST_F(PolygonGraphics, PolygonColliderFollowsItsTransform) {
    auto* obj = SceneObject::Create("shape");
    obj->transform().SetLocalPosition({100, 0, 0});
    obj->transform().SetLocalScale({2, 2, 1});
    auto* collider = obj->AddComponent<PolygonCollider2D>();
    collider->points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_TRUE(collider->OverlapPoint({101.5f, 1.5f}));
    EXPECT_FALSE(collider->OverlapPoint({102.5f, 0}));
    collider->points.resize(2);  // not a shape
    EXPECT_FALSE(collider->OverlapPoint({100, 0}));
}

// Rect 100 x 100, pivot 0.5: radius 50, vertex 0 towards -x, then counter-clockwise by 90 degrees.
TEST_F(PolygonGraphics, PolygonMeshIsAFanFromTheCentre) {
    auto* draw = Box("poly", {0, 0}, {100, 100})->sceneObject()->AddComponent<UIPolygonDraw>();
    draw->DrawPolygon(4);
    f.Step();  // takes the size from the rect
    EXPECT_FLOAT_EQ(draw->size, 100);
    draw->SetVerticesDirty();
    const auto v = draw->vertices();
    ASSERT_EQ(v.size(), 5u * 6u);
    const Vector2 outer[] = {{-50, 0}, {0, -50}, {50, 0}, {0, 50}, {-50, 0}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const size_t q = static_cast<size_t>(i) * 6;
        // Stream of a quad (a, b, c, d): a, b, c, c, d, a with a = previous outer, b = outer, c = d = centre.
        EXPECT_NEAR(v[q].position.x, outer[i - 1].x, 1e-3);
        EXPECT_NEAR(v[q].position.y, outer[i - 1].y, 1e-3);
        EXPECT_NEAR(v[q + 1].position.x, outer[i].x, 1e-3);
        EXPECT_NEAR(v[q + 1].position.y, outer[i].y, 1e-3);
        EXPECT_EQ(v[q + 2].position, (Vector3{0, 0, 0}));
        EXPECT_EQ(v[q + 4].position, (Vector3{0, 0, 0}));
        EXPECT_EQ(v[q].uv0, (Vector2{0, 1}));
        EXPECT_EQ(v[q + 1].uv0, (Vector2{1, 1}));
        EXPECT_EQ(v[q + 2].uv0, (Vector2{1, 0}));
        EXPECT_EQ(v[q + 4].uv0, (Vector2{0, 0}));
    }
    // The first quad starts at the centre and has no area.
    EXPECT_EQ(v[0].position, (Vector3{0, 0, 0}));
}

TEST_F(PolygonGraphics, RadarChartFollowsTheDistancesAndRotation) {
    auto* draw = Box("radar", {0, 0}, {200, 100})->sceneObject()->AddComponent<UIPolygonDraw>();
    f.Step();
    EXPECT_FLOAT_EQ(draw->size, 100);  // the smaller side of a wide rect
    draw->rotation = 90;
    draw->vertices();
    draw->DrawPolygon(std::vector<float>{1, 0.5f, 1, 0.5f, 1});
    EXPECT_EQ(draw->sides, 5);
    EXPECT_EQ(draw->VerticesDistances, (std::vector<float>{1, 0.5f, 1, 0.5f, 1, 1}));
    EXPECT_TRUE(draw->verticesDirty());
    const auto v = draw->vertices();
    ASSERT_EQ(v.size(), 6u * 6u);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const float angle = (static_cast<float>(i) * 72 + 90) * 0.017453292f;
        const float r = -50 * draw->VerticesDistances[static_cast<size_t>(i)];
        const auto& p = v[static_cast<size_t>(i) * 6 + 1].position;  // the quad's outer corner
        EXPECT_NEAR(p.x, std::cos(angle) * r, 1e-3);
        EXPECT_NEAR(p.y, std::sin(angle) * r, 1e-3);
    }
}

TEST_F(PolygonGraphics, OnlyTextureChangesAndRadarChartsAskForARedraw) {
    auto* draw = Box("poly", {0, 0}, {100, 100})->sceneObject()->AddComponent<UIPolygonDraw>();
    EXPECT_EQ(draw->mainTexture(), DefaultTextures::White());
    draw->vertices();
    draw->ClearMaterialDirty();
    draw->DrawPolygon(6);  // a regular polygon waits for the next rebuild
    EXPECT_FALSE(draw->verticesDirty());
    EXPECT_EQ(draw->VerticesDistances, std::vector<float>(7, 1.0f));
    auto tex = std::make_shared<Texture>("hex", 8, 8);
    draw->Settexture(tex);
    EXPECT_TRUE(draw->verticesDirty());
    EXPECT_TRUE(draw->materialDirty());
    EXPECT_EQ(draw->mainTexture(), tex);
    EXPECT_EQ(draw->vertices().size(), 7u * 6u);
    draw->ClearMaterialDirty();
    draw->Settexture(tex);
    EXPECT_FALSE(draw->verticesDirty());
    EXPECT_FALSE(draw->materialDirty());
}

TEST_F(PolygonGraphics, BadShapesDrawNothingAndBadCallsChangeNothing) {
    auto* draw = Box("poly", {0, 0}, {100, 100})->sceneObject()->AddComponent<UIPolygonDraw>();
    EXPECT_THROW(draw->DrawPolygon(std::vector<float>{}), UIPolygonDrawError);
    EXPECT_THROW(draw->DrawPolygon(-1), UIPolygonDrawError);
    EXPECT_EQ(draw->sides, 3);
    EXPECT_EQ(draw->VerticesDistances, std::vector<float>(3, 0.0f));
    // Distances that do not fit the sides are replaced by a regular shape at the rebuild.
    draw->sides = 4;
    EXPECT_EQ(draw->vertices().size(), 5u * 6u);
    EXPECT_EQ(draw->VerticesDistances, std::vector<float>(5, 1.0f));
    draw->sides = 0;  // no angle step: nothing to draw, and no NaN
    draw->SetVerticesDirty();
    EXPECT_TRUE(draw->vertices().empty());
    // Without fill the ring has no width: every quad is a line.
    draw->sides = 3;
    draw->fill = false;
    draw->size = 100;
    draw->SetVerticesDirty();
    const auto v = draw->vertices();
    ASSERT_EQ(v.size(), 4u * 6u);
    EXPECT_EQ(v[6 + 1].position, v[6 + 2].position);
}

TEST_F(PolygonGraphics, ScriptsSetTheFieldsAndDrawPolygons) {
    platform::script::ScriptEnv env;
    BindUIPolygonDraw(env);
    auto* draw = Box("poly", {0, 0}, {100, 100})->sceneObject()->AddComponent<UIPolygonDraw>();
    env.SetGlobal("poly", draw);
    env.DoString(R"(
        poly.rotation = 30
        poly.fill = false
        poly:DrawPolygon({1, 0.5, 0.25})
        sides, last = poly.sides, poly.VerticesDistances[4]
        poly:DrawPolygon(8)
        ok, err = pcall(function() poly:DrawPolygon({}) end)
        okText = pcall(function() poly:DrawPolygon("five") end)
    )");
    lua_State* L = env.state();
    auto number = [L](const char* name) {
        lua_getglobal(L, name);
        const double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    };
    EXPECT_EQ(number("sides"), 3);
    EXPECT_EQ(number("last"), 1);
    EXPECT_EQ(draw->sides, 8);
    EXPECT_FLOAT_EQ(draw->rotation, 30);
    EXPECT_FALSE(draw->fill);
    lua_getglobal(L, "ok");
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_getglobal(L, "err");
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("empty"), std::string::npos);
    lua_getglobal(L, "okText");
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_pop(L, 3);
    EXPECT_EQ(draw->VerticesDistances.size(), 9u);  // the failed calls changed nothing
}

}  // namespace
