#pragma once

namespace platform::script {
class ScriptEnv;
}

// UIDock for the scripts: ChangeDockPosition.
void BindUIDock(platform::script::ScriptEnv& env);
