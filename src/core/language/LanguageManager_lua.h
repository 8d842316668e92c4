#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Lua {

// Binds LanguageManager: Instance, Init, ChangeLanguage, GetText (by key, or key and
// language id) and the current language id.
void BindLanguageManager(platform::script::ScriptEnv& env);

}  // namespace KDV::Lua
