// Elements covering several cells on the isometric layout map, and the map's grid geometry.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/Cell_Json.h"
#include "world/map/MapBase.h"

using KDV::Tile2D::Cell;
using KDV::Tile2D::IsometricMap;
using platform::engine::SceneObject;
using platform::engine::Vector2Int;
using platform::engine::Vector3;

namespace {

// Members are initialised in declaration order, so fx has to stay above map: the engine fixture
// must exist before the map's scene object is created.
struct TileMapTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    IsometricMap* map = SceneObject::Create("Map")->AddComponent<IsometricMap>();

    // Makes a child of the map with a footprint size but does not register it. The map knows the
    // element only after AddCell or InitCells.
    Cell* Element(const std::string& name, Vector2Int count) {
        SceneObject* obj = SceneObject::Create(name);
        obj->transform().SetParent(&map->transform(), false);
        Cell* cell = obj->AddComponent<Cell>();
        cell->gridCount = count;
        return cell;
    }
};

}  // namespace

TEST_F(TileMapTest, GridIndicesAndPositionsConvertBothWays) {
    EXPECT_EQ(map->GetPositionByIndex({3, 1}), Vector3(2, 2, 0));
    EXPECT_EQ(map->GetIndexByPosition({2, 2, 0}), Vector2Int(3, 1));
    // The range includes negative indices on both axes, so the rounding is checked on either side
    // of the origin.
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            EXPECT_EQ(map->GetIndexByPosition(map->GetPositionByIndex({i, j})), Vector2Int(i, j));
    EXPECT_EQ(map->GetIndexByPosition({0.5f, 0, 0}), Vector2Int(0, 0));  // halves go to the even neighbour
}

TEST_F(TileMapTest, FootprintsSpanAroundTheMainIndex) {
    // Offsets of the first and last covered index from the main one, for widths 1 to 4. Even
    // widths take the extra index on the lower side: width 4 runs from −2 to 1.
    const int first[] = {0, -1, -1, -2}, last[] = {0, 0, 1, 1};
    for (int w = 1; w <= 4; ++w) {
        EXPECT_EQ(IsometricMap::FootprintFirst(w), first[w - 1]) << w;
        EXPECT_EQ(IsometricMap::FootprintLast(w), last[w - 1]) << w;
    }
    Cell* house = Element("House", {2, 2});
    map->AddCell({5, 5}, house);
    // A 2 × 2 element at (5, 5) covers 4 to 5 on both axes, so its main index is the highest
    // corner of the footprint.
    EXPECT_EQ(house->gridIndexs, (std::vector<Vector2Int>{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
    EXPECT_EQ(house->mainGridIndex, Vector2Int(5, 5));
    // The element is placed at the middle of its footprint, halfway between the corner indices,
    // and not at the position of its main index.
    const Vector3 mid = (map->GetPositionByIndex({4, 4}) + map->GetPositionByIndex({5, 5})) * 0.5f;
    EXPECT_EQ(house->transform().localPosition(), mid);
    EXPECT_EQ(map->GetCellByIndex({4, 5}), house);
    EXPECT_EQ(map->GetCellByIndex({6, 5}), nullptr);
    // A count of (0, 0) tests just the given index, while a real count tests the whole footprint.
    // At (7, 7) a 2 × 2 footprint covers 6 to 7 and misses the house.
    EXPECT_TRUE(map->ExistCell({5, 5}, {0, 0}));
    EXPECT_FALSE(map->ExistCell({6, 6}, {0, 0}));
    EXPECT_TRUE(map->ExistCell({6, 6}, {2, 2}));  // reaches (5, 5)
    EXPECT_FALSE(map->ExistCell({7, 7}, {2, 2}));
}

// The second element also counts (5, 5) among its indices although the map keeps the first one
// there, so deleting the second removes that entry too.
TEST_F(TileMapTest, OverlapStaysWithTheFirstAndDeletingTheSecondFreesTheSharedIndices) {
    Cell* first = Element("First", {2, 2});
    Cell* second = Element("Second", {2, 1});
    map->AddCell({5, 5}, first);
    map->AddCell({6, 5}, second);  // covers (5, 5) and (6, 5)
    EXPECT_EQ(map->GetCellByIndex({5, 5}), first);
    EXPECT_EQ(map->GetCellByIndex({6, 5}), second);
    map->DeleteCell({6, 5});
    EXPECT_EQ(map->GetCellByIndex({5, 5}), nullptr);
    EXPECT_EQ(map->GetCellByIndex({4, 4}), first);
    // The first element registered four indices and the second added one. Deleting the second
    // removes (5, 5) and (6, 5), which leaves 4 + 1 − 2 = 3.
    EXPECT_EQ(map->GetMapCells().size(), 3u);
    EXPECT_EQ(SceneObject::Find("Second"), nullptr);  // destroyed at once
    map->DeleteCell({9, 9});                          // nothing there
    EXPECT_EQ(map->GetMapCells().size(), 3u);
}

// InitCells registers child elements at the mainGridIndex they already carry and skips children
// without a Cell, such as Plain. DeleteAllCells destroys the elements but leaves Plain and the map
// object.
TEST_F(TileMapTest, InitRegistersTheChildElementsAndDeleteAllClearsThem) {
    Cell* a = Element("A", {1, 1});
    a->mainGridIndex = {1, 1};
    Element("B", {1, 1})->mainGridIndex = {2, 3};
    SceneObject::Create("Plain")->transform().SetParent(&map->transform(), false);
    map->InitCells();
    EXPECT_EQ(map->GetMapCells().size(), 2u);
    EXPECT_EQ(map->GetCellByIndex({1, 1}), a);
    map->InitCells();  // not empty any more: nothing added twice
    EXPECT_EQ(a->gridIndexs.size(), 1u);

    map->DeleteAllCells();
    EXPECT_TRUE(fx.log.Contains("清除所有元素完成"));
    EXPECT_TRUE(map->GetMapCells().empty());
    EXPECT_EQ(SceneObject::Find("A"), nullptr);
    EXPECT_NE(SceneObject::Find("Plain"), nullptr);
    EXPECT_NE(SceneObject::Find("Map"), nullptr);
}

// DeleteCell relies on the element's own index list. With that list emptied by hand, the object
// stays in the scene.
TEST_F(TileMapTest, ElementWithNoIndicesIsNotDestroyed) {
    Cell* loose = Element("Loose", {1, 1});
    map->AddCell({0, 0}, loose);
    loose->gridIndexs.clear();
    map->DeleteCell({0, 0});
    EXPECT_NE(SceneObject::Find("Loose"), nullptr);
}

TEST(TileRecordsTest, RecordsUseTheirShortKeys) {
    KDV::Tile2D::CellContainer_Json container;
    container.cells.emplace_back("House_01", Vector2Int(2, 2), Vector2Int(5, 5));
    const nlohmann::json j = container;
    // nlohmann::json sorts object keys by default, so the text does not depend on member order.
    // Renaming a key would break reading of records already written with the old one.
    EXPECT_EQ(j.dump(), R"({"cells":[{"gc":{"x":2,"y":2},"gi":{"x":5,"y":5},"pn":"House_01"}]})");
    const auto back = j.get<KDV::Tile2D::CellContainer_Json>();
    ASSERT_EQ(back.cells.size(), 1u);
    EXPECT_EQ(back.cells[0].pn, "House_01");
    EXPECT_EQ(back.cells[0].gi, Vector2Int(5, 5));
    // The entry's values are given in the order x, y, id, so 40 is the id.
    KDV::Tile2D::SerializeDecorationDatas decor{3, {{1, 2, 40}}};
    EXPECT_EQ(nlohmann::json(decor).dump(), R"({"datas":[{"id":40,"x":1,"y":2}],"depth":3})");
}
