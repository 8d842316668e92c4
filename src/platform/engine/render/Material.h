#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"

namespace platform::engine {

// What a graphic or renderer draws with: a shader (by name) and its named values. Copying
// a material makes an instance whose values change independently of the original.
class Material {
public:
    explicit Material(std::string shaderName = {}, std::string materialName = {})
        : name(std::move(materialName)), shaderName_(std::move(shaderName)) {}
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
    // Colours and vectors share one store, as shaders read both as four floats.
    void SetColor(const std::string& property, const Color& c) { SetVector(property, Vector4(c.r, c.g, c.b, c.a)); }
    Color GetColor(const std::string& property) const {
        const Vector4 v = GetVector(property);
        return {v.x, v.y, v.z, v.w};
    }
    // Integers are held as floats, as shaders read them.
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }

    void SetTexture(const std::string& property, TexturePtr texture) { textures_[property] = std::move(texture); }
    // nullptr when the property holds no texture.
    TexturePtr GetTexture(const std::string& property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second;
    }
    // The texture of "_MainTex".
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    const std::set<std::string>& keywords() const { return keywords_; }

    // −1: the shader's own queue.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

private:
    std::string shaderName_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TexturePtr> textures_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform::engine
