/*
 * Binds a static property with a getter and a setter, so that a script assignment, such as those
 * run by Option_GetId, ends in SetSystemCopyBuffer.
 */
#include "ui/debug/GUIUtility_lua.h"

#include <string>

#include "platform/engine/GUIUtility.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::UI {

void BindGUIUtility(platform::script::ScriptEnv& env) {
    using platform::engine::GUIUtility;
    env.BindClass<GUIUtility>("GUIUtility")
        .StaticProperty(
            "systemCopyBuffer", [] { return GUIUtility::systemCopyBuffer(); },
            [](const std::string& text) { GUIUtility::SetSystemCopyBuffer(text); });
}

}  // namespace KDV::UI
