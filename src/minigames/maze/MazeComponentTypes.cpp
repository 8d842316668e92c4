#include "minigames/maze/MazeComponentTypes.h"

#include "minigames/maze/PMEntity.h"
#include "platform/engine/templates/FieldList.h"

void MazeComponentTypes::Register() {
    // The entity's state is all made at run time: templates and copies carry the bare component.
    platform::engine::FieldList<PM::Entity>::Register("PM.Entity", {.options = {.copiedBare = true}});
}
