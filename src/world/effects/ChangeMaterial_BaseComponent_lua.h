#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scripts' side of the timed material change: its operations, IsChangeMaterial and mMaterial.
void BindChangeMaterial_BaseComponent(platform::script::ScriptEnv& env);
