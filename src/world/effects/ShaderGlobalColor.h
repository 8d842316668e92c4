#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Shader.h"

// Global shader colours travel as (r, g, b, a) vectors.
inline void SetGlobalColor(int id, const platform::engine::Color& c) {
    platform::engine::Shader::SetGlobalVector(id, platform::engine::Vector4(c.r, c.g, c.b, c.a));
}
inline platform::engine::Color GetGlobalColor(int id) {
    const platform::engine::Vector4 v = platform::engine::Shader::GetGlobalVector(id);
    return {v.x, v.y, v.z, v.w};
}
