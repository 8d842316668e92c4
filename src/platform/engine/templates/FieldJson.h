#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// Template values of the plain field types, in and out. Checked reading names the field in
// its errors ("field speed is not a number"); unchecked reading keeps the JSON library's own
// errors, as the lenient readers always had.
class FieldJson {
public:
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, bool& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, int& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, unsigned& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, int64_t& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, float& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, double& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, std::string& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, Vector2& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, Vector3& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, Vector4& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, Color& out);
    static void Read(const nlohmann::json& v, const std::string& name, bool checked, Rect& out);

    static nlohmann::json Write(bool v);
    static nlohmann::json Write(int v);
    static nlohmann::json Write(unsigned v);
    static nlohmann::json Write(int64_t v);
    static nlohmann::json Write(float v);
    static nlohmann::json Write(double v);
    static nlohmann::json Write(const std::string& v);
    static nlohmann::json Write(const Vector2& v);
    static nlohmann::json Write(const Vector3& v);
    static nlohmann::json Write(const Vector4& v);
    static nlohmann::json Write(const Color& v);
    static nlohmann::json Write(const Rect& v);

    // A list field's value must be an array when checked.
    static void CheckList(const nlohmann::json& v, const std::string& name, bool checked, bool ofReferences);
};

}  // namespace platform::engine
