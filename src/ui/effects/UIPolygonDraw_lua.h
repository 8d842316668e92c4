#pragma once

namespace platform::script {
class ScriptEnv;
}

// The scripts set the polygon's fields and call DrawPolygon (a number of sides or a list).
void BindUIPolygonDraw(platform::script::ScriptEnv& env);
