#include "minigames/maze/MazeComponentTypes.h"

#include "minigames/maze/PMEntity.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/ObjectCopy.h"

void MazeComponentTypes::Register() {
    // The entity's state is all made at run time: templates and copies carry the bare component.
    platform::engine::ComponentRegistry::Instance().Register<PM::Entity>("PM.Entity");
    platform::engine::ObjectCopy::Register<PM::Entity>();
}
