#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/MathTypes.h"

namespace platform::engine {

// What a graphic or renderer draws with: a shader (by name) and its named values. Copying
// a material makes an instance whose values change independently of the original.
class Material {
public:
    explicit Material(std::string shaderName = {}, std::string name = {})
        : name(std::move(name)), shaderName_(std::move(shaderName)) {}
    std::string name;
    const std::string& shaderName() const { return shaderName_; }

    void SetVector(const std::string& property, const Vector4& value) { vectors_[property] = value; }
    // The value set last, or (0, 0, 0, 0) when the property was never set.
    Vector4 GetVector(const std::string& property) const;
    bool HasVector(const std::string& property) const { return vectors_.count(property) != 0; }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // The value set last, or 0 when the property was never set.
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }

private:
    std::string shaderName_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform::engine
