#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Asset {

// Script access to the sprite lookup (the atlas is the first argument of each lookup).
void BindSpriteAtlasExtention(platform::script::ScriptEnv& env);

}  // namespace KDV::Asset
