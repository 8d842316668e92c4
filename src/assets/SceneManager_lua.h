#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Scene {

// Script access to the scene manager and its load record.
void BindSceneManager(platform::script::ScriptEnv& env);

}  // namespace KDV::Scene
