/*
 * Exposes ApplicationBridge to scripts through a binding function that is handed to ScriptEnv.
 */
#include "app/ApplicationBridge_lua.h"

#include <optional>

#include "app/ApplicationBridge.h"
#include "platform/script/ScriptEnv.h"

namespace {

void BindApplication(platform::script::ScriptEnv& env) {
    // A script may leave out Quit's code, which then becomes 0.
    env.BindClass<ApplicationBridge>("Application")
        .StaticFunction("Log", [](std::string text) { ApplicationBridge::Log(text); })
        .StaticFunction("Quit", [](std::optional<int> code) { ApplicationBridge::Quit(code.value_or(0)); })
        .StaticFunction("version", [] { return ApplicationBridge::version(); });
}

}  // namespace

void RegisterApplicationBindings() {
    // The static initialiser runs on the first call only, so later calls add no second binding
    // set.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindApplication);
        return true;
    }();
    (void)registered;
}
