/*
 * Declares the binding function, with ScriptEnv only forward-declared to keep its header out.
 */
#pragma once

namespace platform::script {
class ScriptEnv;
}

// ChangeModelFresnelColor and ResetMaterial.
void BindChangeModelFresnelColorComponent(platform::script::ScriptEnv& env);
