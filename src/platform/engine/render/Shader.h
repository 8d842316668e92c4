#pragma once
#include <string>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// The shaders' global values and keywords. Property ids are stable for the process; the
// values and keywords belong to the current engine. Main thread only (ids: any thread).
class Shader {
public:
    static int PropertyToID(const std::string& name);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(const std::string& name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    // 0 when never set.
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }

    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(const std::string& name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    // (0, 0, 0, 0) when never set.
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(const std::string& name) { return GetGlobalVector(PropertyToID(name)); }

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
};

}  // namespace platform::engine
