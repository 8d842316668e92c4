#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Arena {

// The baked-skinning object helpers as methods of the scripts' scene-object type.
void BindGameObjectExtentionGPUSkinning(platform::script::ScriptEnv& env);

}  // namespace KDV::Arena
