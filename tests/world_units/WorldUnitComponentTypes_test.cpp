// The map decorations built from a template and copied: the edited fields arrive, references
// point into the same tree, and the built components work.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "world/map/MapCamera.h"
#include "world/units/CityMapFarmer.h"
#include "world/units/ParallaxScroling.h"
#include "world/units/WorldMapBounder.h"
#include "world/units/WorldUnitComponentTypes.h"

using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

// Gives each test a fresh engine, a cleared event manager and the decoration template parsed from
// the JSON fixture. Tests build their own instances from it, so nothing placed in one test is
// reused by another.
struct DecorationTemplates : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<platform::engine::Template> decorations;

    // The event manager is static, so it is reset before anything here can use it, and the
    // component types are registered before the template that names them is parsed.
    DecorationTemplates() {
        CSEventManager::ResetForTest();
        WorldUnitComponentTypes::Register();
        // The stream is not checked here: a file that can't be opened reaches Parse as empty text.
        std::ifstream in(kdvtest::SourceDir() / "tests/world_units/fixtures/MapDecorations.json");
        std::stringstream text;
        text << in.rdbuf();
        decorations = platform::engine::Template::Parse(text.str(), "MapDecorations");
    }
    // The body runs before the members are destroyed, so the event manager is reset while the
    // engine fixture still exists.
    ~DecorationTemplates() override { CSEventManager::ResetForTest(); }

    // Takes a slash-separated path relative to the root, such as "Borders/Top", and gives null
    // when no such transform is found.
    static SceneObject* Child(SceneObject* root, const char* path) {
        platform::engine::Transform* t = root->transform().Find(path);
        return t ? t->sceneObject() : nullptr;
    }
};

// Compares each axis on its own with EXPECT, so one failure still reports the others and the test
// goes on.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(DecorationTemplates, FieldsAndReferencesArriveFromTheTemplate) {
    ASSERT_TRUE(decorations);
    SceneObject* root = decorations->Instantiate();
    ASSERT_NE(root, nullptr);

    auto* farmer = Child(root, "Farmer")->GetComponent<Game::CityMapFarmer>();
    ASSERT_NE(farmer, nullptr);
    EXPECT_FLOAT_EQ(farmer->tileWidth, 2);
    EXPECT_FLOAT_EQ(farmer->tileHeight, 1);
    EXPECT_FLOAT_EQ(farmer->walkSpeed, 3);
    EXPECT_FLOAT_EQ(farmer->runSpeed, 6);

    ExpectNear(Child(root, "Clouds")->GetComponent<ParallaxScroling>()->Speed, {0.5f, -0.25f, 0});
    ExpectNear(Child(root, "Hills")->GetComponent<ParallaxScroling>()->Speed, {-0.07f, 0.09f, 0});  // the default

    auto* bounder = Child(root, "Borders")->GetComponent<WorldMapBounder>();
    ASSERT_NE(bounder, nullptr);
    // Pointer equality shows that each reference resolved to the marker inside this instance, not
    // merely to an object of the same name.
    EXPECT_EQ(bounder->topBorderGameObject.Get(), Child(root, "Borders/Top"));
    EXPECT_EQ(bounder->leftBorderGameObject.Get(), Child(root, "Borders/Left"));
    EXPECT_EQ(bounder->bottomBorderGameObject.Get(), Child(root, "Borders/Bottom"));
    EXPECT_EQ(bounder->rightBorderGameObject.Get(), Child(root, "Borders/Right"));
    EXPECT_FLOAT_EQ(bounder->thresholdX, 12);
    EXPECT_FLOAT_EQ(bounder->thresholdY, 40);

    // Built from the template, they react to the camera as placed ones do.
    auto* rig = SceneObject::Create("MapRig")->AddComponent<Game::MapCamera>();
    // The rig stands at x 0 and y 0, which keeps the border distances below easy to read.
    rig->transform().SetPosition({0, 0, -10});
    fx.Step();
    CSEventManager::Dispatch(CSEventType::CityCameraMoveDistance, Vector3(10, -4, 0));
    // The camera's move is scaled per axis by Speed: 10 * 0.5 = 5 and -4 * -0.25 = 1.
    ExpectNear(Child(root, "Clouds")->transform().localPosition(), {5, 1, 0});
    CSEventManager::Dispatch(CSEventType::OnMapCameraMoved);
    // Top is judged by thresholdY: its distance of 30 is within 40, so it shows.
    EXPECT_TRUE(Child(root, "Borders/Top")->activeSelf());
    ExpectNear(Child(root, "Borders/Top")->transform().position(), {0, 30, 0});
    EXPECT_TRUE(Child(root, "Borders/Left")->activeSelf());     // 10 <= 12
    EXPECT_FALSE(Child(root, "Borders/Right")->activeSelf());   // 15 > 12
    EXPECT_FALSE(Child(root, "Borders/Bottom")->activeSelf());  // 50 > 40
}

TEST_F(DecorationTemplates, CopiesKeepFieldsAndPointAtTheirOwnMarkers) {
    SceneObject* root = decorations->Instantiate();
    // The source instance stays alive, so a reference still aimed at its markers would differ from
    // the copy's own and fail the checks below.
    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    auto* bounder = Child(copy, "Borders")->GetComponent<WorldMapBounder>();
    ASSERT_NE(bounder, nullptr);
    EXPECT_EQ(bounder->topBorderGameObject.Get(), Child(copy, "Borders/Top"));
    EXPECT_EQ(bounder->rightBorderGameObject.Get(), Child(copy, "Borders/Right"));
    EXPECT_FLOAT_EQ(bounder->thresholdX, 12);
    ExpectNear(Child(copy, "Clouds")->GetComponent<ParallaxScroling>()->Speed, {0.5f, -0.25f, 0});
    auto* farmer = Child(copy, "Farmer")->GetComponent<Game::CityMapFarmer>();
    ASSERT_NE(farmer, nullptr);
    EXPECT_FLOAT_EQ(farmer->runSpeed, 6);
    EXPECT_FALSE(farmer->canMove);

    // A bad field fails the whole instance with one clear line, leaving nothing behind.
    auto bad = platform::engine::Template::Parse(
        R"({"name": "Bad", "components": [{"type": "ParallaxScroling", "fields": {"Speed": [1]}}]})", "Bad");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->Instantiate(), nullptr);
    // Looking the object up by name catches a half-built one left in the scene, which the null
    // result alone would not reveal.
    EXPECT_EQ(SceneObject::Find("Bad"), nullptr);
}

}  // namespace
