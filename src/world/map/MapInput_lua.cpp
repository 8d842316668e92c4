/*
 * Registers MapInput as a Lua component class, taking the described fields from BindFields and
 * adding the two setters, so scripts can listen for taps and switch input.
 */
#include "world/map/MapInput_lua.h"

#include "platform/engine/render/Camera.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "world/map/MapInput.h"

namespace Game {

void BindMapInput(platform::script::ScriptEnv& env) {
    using T = MapInput;
    platform::script::BindFields(env.BindClass<T>("Game.MapInput").Base<platform::engine::Component>())
        .Method("SetTileSize", &T::SetTileSize)
        .Method("SetInputEnable", &T::SetInputEnable);
}

}  // namespace Game
