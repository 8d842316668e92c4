#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace ArenaSLG {
// The battle camera rig for the scripts (fields and the four methods, all replaceable).
void BindArenaSLGCamera(platform::script::ScriptEnv& env);
}  // namespace ArenaSLG
