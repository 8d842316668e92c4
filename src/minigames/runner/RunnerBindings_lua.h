#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scripts' side of the runner components. BindRunner makes all of them and names the
// component types for GetOrAddComponent; the others bind one class each. Bound after the
// object helpers ("GameObject"), it also gives scene objects is_nil, FindDirect and SetLayer.
void BindRunner(platform::script::ScriptEnv& env);
void BindCREntity(platform::script::ScriptEnv& env);
void BindCRSoldier(platform::script::ScriptEnv& env);
void BindCRSoldierGroup(platform::script::ScriptEnv& env);
void BindCRSceneController(platform::script::ScriptEnv& env);
void BindCRCameraController(platform::script::ScriptEnv& env);
void BindCRObjectMotion(platform::script::ScriptEnv& env);
void BindCRObjectTriggerEvent(platform::script::ScriptEnv& env);
void BindCRGlowEffect(platform::script::ScriptEnv& env);
void BindCRUtils(platform::script::ScriptEnv& env);
