#include "minigames/MazeComponentTypes.h"

#include "minigames/PMEntity.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectCopy.h"

void MazeComponentTypes::Register() {
    // The entity's state is all made at run time: templates and copies carry the bare component.
    platform::engine::ComponentRegistry::Instance().Register<PM::Entity>("PM.Entity");
    platform::engine::ObjectCopy::Register<PM::Entity>();
}
