/*
 * Exposes the build flags to scripts as functions without arguments, so a script has to write the
 * call parentheses to get a value. Most of them return a constant fixed at compile time, while
 * IsCN and IsHW ask the configuration again on each call and may be worth keeping in a local in
 * busy script code.
 */
#include "core/DefineSymbols_lua.h"

#include "core/DefineSymbols.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

void BindDefineSymbols(platform::script::ScriptEnv& env) {
    // Flags are listed by hand: one added to DefineSymbols stays invisible to scripts until it
    // gets an entry here.
    env.BindClass<DefineSymbols>("DefineSymbols")
        .StaticFunction("LogEnabled", [] { return DefineSymbols::LogEnabled(); })
        .StaticFunction("SkipHotUpdate", [] { return DefineSymbols::SkipHotUpdate(); })
        .StaticFunction("IsOpenCircle", [] { return DefineSymbols::IsOpenCircle(); })
        .StaticFunction("IsEditor", [] { return DefineSymbols::IsEditor(); })
        .StaticFunction("IsMobile", [] { return DefineSymbols::IsMobile(); })
        .StaticFunction("IsH5", [] { return DefineSymbols::IsH5(); })
        .StaticFunction("IsAndroid", [] { return DefineSymbols::IsAndroid(); })
        .StaticFunction("IsIOS", [] { return DefineSymbols::IsIOS(); })
        .StaticFunction("IsStandalone", [] { return DefineSymbols::IsStandalone(); })
        .StaticFunction("IsWebGL", [] { return DefineSymbols::IsWebGL(); })
        .StaticFunction("IsWX", [] { return DefineSymbols::IsWX(); })
        .StaticFunction("IsAndroidWX", [] { return DefineSymbols::IsAndroidWX(); })
        .StaticFunction("IsIosWX", [] { return DefineSymbols::IsIosWX(); })
        .StaticFunction("IsCN", [] { return DefineSymbols::IsCN(); })
        .StaticFunction("IsHW", [] { return DefineSymbols::IsHW(); })
        .StaticFunction("Is58Test", [] { return DefineSymbols::Is58Test(); });
}

}  // namespace KDV::Lua
