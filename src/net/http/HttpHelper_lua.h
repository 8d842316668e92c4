#pragma once

namespace platform::script {
class ScriptEnv;
}

// HttpHelper for the scripts: Get(url, onReceive), PostAsync(url, table or JSON text, onReceive).
void BindHttpHelper(platform::script::ScriptEnv& env);
