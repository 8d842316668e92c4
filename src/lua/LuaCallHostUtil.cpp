/*
 * Passes environment lighting calls from scripts on to RenderSettings and keeps no state of its
 * own.
 */
#include "lua/LuaCallHostUtil.h"

#include "platform/engine/render/RenderSettings.h"
#include "platform/script/HotPatch.h"

namespace KDV::Lua {

void LuaCallHostUtil::UpdateEnvironment() {
    KDV_HOTPATCH_STATIC(void, LuaCallHostUtil, UpdateEnvironment);
    platform::engine::RenderSettings::UpdateEnvironment();
}

// Takes four plain numbers, so a script needs no colour type; they are passed on in the order r,
// g, b, a without clamping.
void LuaCallHostUtil::SetAmbientSkyColor(float r, float g, float b, float a) {
    KDV_HOTPATCH_STATIC(void, LuaCallHostUtil, SetAmbientSkyColor, r, g, b, a);
    platform::engine::RenderSettings::SetAmbientSkyColor({r, g, b, a});
}

}  // namespace KDV::Lua
