#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace hbsdk {

// Binds the SDK facade `hbsdk.HBSDK`, its records, enumerations and shared constants.
void BindHBSDK(platform::script::ScriptEnv& env);
// Adds the binding to every script environment, present and future (idempotent).
void RegisterHBSDKBindings();

}  // namespace hbsdk
