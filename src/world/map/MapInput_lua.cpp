#include "world/map/MapInput_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/map/MapInput.h"

namespace Game {

void BindMapInput(platform::script::ScriptEnv& env) {
    using T = MapInput;
    env.BindClass<T>("Game.MapInput")
        .Base<platform::engine::Component>()
        .Field("onClickTile", &T::onClickTile)
        .Method("SetTileSize", &T::SetTileSize)
        .Method("SetInputEnable", &T::SetInputEnable);
}

}  // namespace Game
