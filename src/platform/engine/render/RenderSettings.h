#pragma once
#include <atomic>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// Scene lighting settings the engine would render with; held as state here.
class RenderSettings {
public:
    static Color ambientSkyColor() { return State().ambientSkyColor; }
    static void SetAmbientSkyColor(const Color& c) { State().ambientSkyColor = c; }
    // Recomputes the environment lighting (counted: nothing is rendered here).
    static void UpdateEnvironment() { ++State().environmentUpdates; }
    static int environmentUpdates() { return State().environmentUpdates; }
    // The engine's built-in distance fog.
    static bool fog() { return State().fog; }
    static void SetFog(bool on) { State().fog = on; }

private:
    struct Values {
        Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
        int environmentUpdates = 0;
        bool fog = false;
    };
    static Values& State() {
        static Values values;
        return values;
    }
};

}  // namespace platform::engine
