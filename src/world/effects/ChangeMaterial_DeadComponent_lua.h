#pragma once

namespace platform::script {
class ScriptEnv;
}

// PlayDead and SetProgress (the base class must be bound first).
void BindChangeMaterial_DeadComponent(platform::script::ScriptEnv& env);
