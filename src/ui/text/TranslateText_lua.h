/*
 * Declares the function that registers TranslateText with a script environment.
 */
#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {

void BindTranslateText(platform::script::ScriptEnv& env);

}  // namespace KDV::UI
