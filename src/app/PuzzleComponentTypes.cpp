/*
 * Registers the field lists of the two puzzle components, each under a string equal to its class
 * name.
 */
#include "app/PuzzleComponentTypes.h"

#include "app/PuzzleBoardUtils.h"
#include "app/PuzzleSkillEntrance.h"
#include "platform/engine/templates/FieldList.h"

void PuzzleComponentTypes::Register() {
    platform::engine::FieldList<PuzzleSkillEntrance>::Register("PuzzleSkillEntrance");
    platform::engine::FieldList<PuzzleBoardUtils>::Register("PuzzleBoardUtils");
}
