#pragma once

namespace KDV::Lua {

// Environment helpers the scripts call.
class LuaCallHostUtil {
public:
    static void UpdateEnvironment();
    static void SetAmbientSkyColor(float r, float g, float b, float a);
};

}  // namespace KDV::Lua
