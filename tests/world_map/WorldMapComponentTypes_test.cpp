// The map's components as scene templates author them.
#include "world/map/WorldMapComponentTypes.h"
#include "MapFixture.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "platform/uikit/UikitComponents.h"
#include "world/map/MapBase.h"
#include "world/map/MapInput.h"
#include "world/map/Tool_DrawCircle.h"
#include "world/map/WorldBendingCamera.h"

namespace {
// Templates name components by strings, so the UI kit's types and the map's types have to be
// registered before a test instantiates one.
struct WorldMapComponentTypesTest : kdvtest::MapFixture {
    void SetUp() override {
        platform::uikit::UikitComponents::Register();
        WorldMapComponentTypes::Register();
    }
};
}  // namespace

TEST_F(WorldMapComponentTypesTest, MapSceneTemplateSetsTheEditedFieldsBeforeTheRigWakes) {
    // A "ref" is a path that starts below the root, so it leaves out "WorldMap", and "component"
    // picks the component on the object found. The references to the camera cross from one branch
    // of the tree to another. Arrays such as [4, 2] fill vector fields.
    auto tree = platform::engine::Template::Parse(R"({
        "name": "WorldMap",
        "children": [
            {"name": "MapRig",
             "components": [{"type": "MapCamera", "fields": {"inertia": 4, "moveCo": 2, "areaBoundsTriggerDistance": 3,
                                                            "zoomCo_Perspective": 0.5}}],
             "children": [{"name": "Main Camera",
                           "components": [{"type": "Camera", "fields": {}},
                                          {"type": "PhysicsRaycaster"}, {"type": "Physics2DRaycaster"},
                                          {"type": "WorldBendingCamera", "fields": {"globalBendingAmountValue": 0.02}}]}]},
            {"name": "MapInput",
             "components": [{"type": "MapInput", "fields": {
                 "clickMaxTime": 0.3, "clickMaxDistance": 15, "inputEnable": false,
                 "camera": {"ref": "MapRig/Main Camera", "component": "Camera"},
                 "raycaster": {"ref": "MapRig/Main Camera", "component": "PhysicsRaycaster"},
                 "raycaster2D": {"ref": "MapRig/Main Camera", "component": "Physics2DRaycaster"}}}]},
            {"name": "Decor",
             "components": [{"type": "IsometricMap", "fields": {"gridSize": [4, 2], "mapSize": [10, 20]}}],
             "children": [{"name": "Tree", "components": [{"type": "Cell", "fields": {
                 "gridCount": [2, 1], "mainGridIndex": [3, 3], "configId": 7, "prefabName": "Tree_01"}}]}]},
            {"name": "Ring",
             "components": [{"type": "LineRenderer"},
                            {"type": "Tool_DrawCircle", "fields": {"radius": 5, "segments": 8,
                                                                   "lineRenderer": {"ref": "Ring", "component": "LineRenderer"}}},
                            {"type": "Tool_PrintFormatinPt"}]}
        ]})",
                                                  "map");
    // Parsing and instantiating are separate steps that can each yield null, and everything below
    // dereferences the results, hence the assertions.
    ASSERT_TRUE(tree);
    SceneObject* root = tree->Instantiate();
    ASSERT_TRUE(root) << fx.log.Count(platform::engine::LogType::Error);
    auto* rig = root->transform().Find("MapRig")->sceneObject()->GetComponent<Game::MapCamera>();
    ASSERT_TRUE(rig);
    // No frame has been stepped yet, so the rig registers itself as the instance during
    // Instantiate.
    EXPECT_EQ(Game::MapCamera::Instance(), rig);
    // The template gives the rig no camera reference; it finds the one on its child object.
    ASSERT_TRUE(rig->camera());
    EXPECT_FLOAT_EQ(rig->inertia, 4);
    EXPECT_FLOAT_EQ(rig->moveCo, 2);
    EXPECT_FLOAT_EQ(rig->areaBoundsTriggerDistance, 3);
    EXPECT_FLOAT_EQ(rig->zoomCo_Perspective, 0.5f);

    auto* input = root->transform().Find("MapInput")->sceneObject()->GetComponent<Game::MapInput>();
    EXPECT_FLOAT_EQ(input->clickMaxTime, 0.3f);
    EXPECT_FALSE(input->inputEnable);
    // Both routes must end at the same component: the input's through the resolved reference, the
    // rig's through its own lookup.
    EXPECT_EQ(input->camera.Get(), rig->camera());
    ASSERT_TRUE(input->raycaster2D);
    // The template authored inputEnable as false; switching it on at run time must leave the
    // referenced raycaster enabled.
    input->SetInputEnable(true);
    EXPECT_TRUE(input->raycaster->enabled());

    auto* bending = rig->camera()->sceneObject()->GetComponent<WorldBending::WorldBendingCamera>();
    EXPECT_FLOAT_EQ(bending->globalBendingAmountValue, 0.02f);
    // The bending component likewise gets its camera without a reference, from the object it sits
    // on.
    EXPECT_EQ(bending->camera(), rig->camera());

    auto* decor = root->transform().Find("Decor")->sceneObject()->GetComponent<KDV::Tile2D::IsometricMap>();
    EXPECT_EQ(decor->gridSize, Vector2(4, 2));
    // The lookups by index come after this explicit call; the test does not wait for a frame to
    // prepare the cells.
    decor->InitCells();
    auto* tree1 = decor->GetCellByIndex({3, 3});
    ASSERT_TRUE(tree1);
    EXPECT_EQ(tree1->prefabName, "Tree_01");
    // The tree covers 2 by 1 grid cells from its main index (3, 3) towards smaller x, so (2, 3)
    // leads to the same cell object.
    EXPECT_EQ(decor->GetCellByIndex({2, 3}), tree1);

    fx.Step(2);
    auto* ring = root->transform().Find("Ring")->sceneObject();
    // Eight segments need nine points, because the last point closes the ring on the first.
    EXPECT_EQ(ring->GetComponent<platform::engine::LineRenderer>()->positionCount(), 9);
}
