/*
 * Declares the function that binds TransformUtil into a script environment.
 */
#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

void BindTransformUtil(platform::script::ScriptEnv& env);

}  // namespace KDV::UI
