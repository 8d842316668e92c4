#pragma once
#include <map>
#include <string>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// Per-renderer shader values drawn on top of a shared material, so objects can share one
// material (and be instanced) while showing their own values.
class MaterialPropertyBlock {
public:
    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
    void SetMatrix(const std::string& name, const glm::mat4& value) { matrices_[name] = value; }
    // Integers are held as floats, as shaders read them.
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetInt(const std::string& name, int value) { floats_[name] = static_cast<float>(value); }
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
    bool HasMatrix(const std::string& name) const { return matrices_.count(name) != 0; }
    Vector4 GetVector(const std::string& name) const {
        auto it = vectors_.find(name);
        return it == vectors_.end() ? Vector4(0) : it->second;
    }
    glm::mat4 GetMatrix(const std::string& name) const {
        auto it = matrices_.find(name);
        return it == matrices_.end() ? glm::mat4(1) : it->second;
    }
    void Clear() {
        vectors_.clear();
        matrices_.clear();
        floats_.clear();
    }

private:
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, glm::mat4> matrices_;
    std::map<std::string, float> floats_;
};

}  // namespace platform::engine
