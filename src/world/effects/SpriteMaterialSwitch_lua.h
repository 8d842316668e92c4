#pragma once

namespace platform::script {
class ScriptEnv;
}

// SwitchMaterial, ResetMaterial and the four template fields.
void BindSpriteMaterialSwitch(platform::script::ScriptEnv& env);
