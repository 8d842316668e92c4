/*
 * Exposes the digest helper to scripts as a static function from string to string.
 */
#include "core/CoreBindings_lua.h"
#include "core/MD5Utils.h"

namespace KDV::Lua {

void BindMD5Utils(platform::script::ScriptEnv& env) {
    env.BindClass<MD5Utils>("MD5Utils").StaticFunction("Encrypt", [](std::string text) {
        return MD5Utils::Encrypt(text);
    });
}

}  // namespace KDV::Lua
