/*
 * Exercises the cell component that places a puzzle piece on its board, first with hand-set fields
 * and then through a parsed template. A test creates or instantiates a scene object, sets Size,
 * Row and Colume or leaves their defaults, calls SetPosition, and reads the local position back
 * from the transform. The grid counts from one, so x is (Colume - 1) * Size and z is (Row - 1) *
 * Size. An engine fixture has to be alive before any scene object is created.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/PuzzleBoardUtils.h"
#include "app/PuzzleComponentTypes.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"

using platform::engine::SceneObject;

namespace {

// One grid cell and the local x and z expected for it. A size of 0 is a marker for keeping the
// component's default Size, not a size to test.
struct CellCase {
    float row, colume, size;
    float x, z;
};

class PuzzleBoardCells : public ::testing::TestWithParam<CellCase> {
protected:
    kdvtest::EngineFixture fixture;
};

}  // namespace

TEST(PuzzleBoardUtils, NewCellHoldsTheDefaults) {
    kdvtest::EngineFixture fixture;
    auto* cell = SceneObject::Create("Cell")->AddComponent<PuzzleBoardUtils>();
    EXPECT_FLOAT_EQ(cell->Size, 0.855f);
    EXPECT_FLOAT_EQ(cell->Row, 1.0f);
    EXPECT_FLOAT_EQ(cell->Colume, 1.0f);
}

TEST_P(PuzzleBoardCells, ColumnsRunAlongXRowsAlongZFromTheFirstCellAtTheOrigin) {
    const CellCase c = GetParam();
    SceneObject* board = SceneObject::Create("Board");
    // The board is moved off the origin so that a result computed in world space would miss the
    // expected values.
    board->transform().SetLocalPosition({5, 5, 5});
    SceneObject* object = SceneObject::Create("Cell");
    object->transform().SetParent(&board->transform(), false);
    // Starting at 9 on each axis shows that SetPosition overwrites the whole position, y included,
    // instead of adding to it.
    object->transform().SetLocalPosition({9, 9, 9});
    auto* cell = object->AddComponent<PuzzleBoardUtils>();
    cell->Row = c.row;
    cell->Colume = c.colume;
    if (c.size > 0) cell->Size = c.size;
    cell->SetPosition();
    const auto p = object->transform().localPosition();
    EXPECT_NEAR(p.x, c.x, 1e-5);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, c.z, 1e-5);
}

// Row 3, colume 2 at the default size gives x = 1 * 0.855 and z = 2 * 0.855 = 1.71. Row 2, colume
// 5 at size 2 gives x = 8 and z = 2, which would expose swapped axes. Row 1.5 lands half a cell
// along z, so rows are not rounded.
INSTANTIATE_TEST_SUITE_P(Cells, PuzzleBoardCells,
                         ::testing::Values(CellCase{3, 2, 0, 0.855f, 1.71f}, CellCase{1, 1, 0, 0, 0},
                                           CellCase{2, 5, 2.0f, 8.0f, 2.0f}, CellCase{1.5f, 1, 1.0f, 0, 0.5f}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST(PuzzleBoardUtils, TemplateFieldsOverrideTheDefaultsAndMissingOnesKeepThem) {
    kdvtest::EngineFixture fixture;
    PuzzleComponentTypes::Register();
    auto templ = platform::engine::Template::Parse(
        R"({"name": "Board", "children": [
              {"name": "Edited", "components": [{"type": "PuzzleBoardUtils", "fields": {"Size": 2, "Row": 4, "Colume": 3}}]},
              {"name": "Plain", "components": [{"type": "PuzzleBoardUtils"}]}]})",
        "board");
    ASSERT_TRUE(templ);
    SceneObject* board = templ->Instantiate();
    ASSERT_NE(board, nullptr);
    auto* edited = board->transform().Find("Edited")->sceneObject()->GetComponent<PuzzleBoardUtils>();
    auto* plain = board->transform().Find("Plain")->sceneObject()->GetComponent<PuzzleBoardUtils>();
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(plain, nullptr);
    // With Size 2, Row 4 and Colume 3 from the template, x is 2 * 2 = 4 and z is 3 * 2 = 6.
    edited->SetPosition();
    const auto p = edited->sceneObject()->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 6.0f);
    EXPECT_FLOAT_EQ(plain->Size, 0.855f);
    EXPECT_FLOAT_EQ(plain->Row, 1.0f);
}
