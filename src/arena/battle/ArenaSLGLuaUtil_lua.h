#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace ArenaSLG {

// The scripts' view of the battle entry: ArenaSLG.ArenaSLGLuaUtil with its operations and
// static fields, the report records and the battle enumerations. Report, army table, hero
// skill records and their lists may be given as Lua tables keyed by the field names.
void BindArenaSLGLuaUtil(platform::script::ScriptEnv& env);

}  // namespace ArenaSLG
