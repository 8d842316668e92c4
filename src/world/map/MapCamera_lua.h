#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.MapCamera (the script-facing members), Game.CameraAreaMoveLimitType and LayerData.
// GetAreaBounds and GetScreenBounds answer minX, maxX, minY, maxY as four results; boxes
// travel as {center = {x, y, z}, size = {x, y, z}}.
void BindMapCamera(platform::script::ScriptEnv& env);

}  // namespace Game
