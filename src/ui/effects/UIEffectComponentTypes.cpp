#include "ui/effects/UIEffectComponentTypes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/effects/PolygonImage.h"
#include "ui/effects/RendererRectMask2D.h"
#include "ui/text/BevelPro.h"
#include "ui/text/CurvePro.h"
#include "ui/text/GradientColorPro.h"
#include "ui/text/OutlinePro.h"
#include "ui/text/SkewPro.h"
#include "ui/text/SpacingPro.h"
#include "ui/effects/UIPolygonDraw.h"

namespace {

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

float Num(const json& v, const std::string& name) {
    if (!v.is_number()) throw TemplateError("field " + name + " is not a number");
    return v.get<float>();
}
bool Flag(const json& v, const std::string& name) {
    if (!v.is_boolean()) throw TemplateError("field " + name + " is not a boolean");
    return v.get<bool>();
}
platform::engine::Vector2 Vec2(const json& v, const std::string& name) {
    if (!v.is_array() || v.size() != 2) throw TemplateError("field " + name + " is not [x, y]");
    return {Num(v[0], name), Num(v[1], name)};
}
platform::engine::Color Colour(const json& v, const std::string& name) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) throw TemplateError("field " + name + " is not [r, g, b, a]");
    return {Num(v[0], name), Num(v[1], name), Num(v[2], name), v.size() == 4 ? Num(v[3], name) : 1.0f};
}
template <class E>
E Enum(const json& v, const std::string& name, const std::vector<std::string>& names) {
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < static_cast<int>(names.size()))
        return static_cast<E>(v.get<int>());
    if (v.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) return static_cast<E>(i);
    throw TemplateError("field " + name + " has an unknown value: " + v.dump());
}
// [[time, value, inTangent, outTangent], ...]
platform::tween::AnimationCurve Curve(const json& v, const std::string& name) {
    if (!v.is_array()) throw TemplateError("field " + name + " is not a list of keys");
    std::vector<platform::tween::Keyframe> keys;
    for (const auto& k : v) {
        if (!k.is_array() || k.size() != 4) throw TemplateError("field " + name + " has a key that is not [time, value, in, out]");
        keys.push_back({Num(k[0], name), Num(k[1], name), Num(k[2], name), Num(k[3], name)});
    }
    return platform::tween::AnimationCurve(std::move(keys));
}

// Field name -> how to read it into T; an unknown field is an error so typos show.
template <class T>
using Readers = std::map<std::string, std::function<void(T&, const json&, const std::string&, TemplateContext&)>>;

template <class T>
void RegisterType(const std::string& typeName, Readers<T> readers) {
    ComponentRegistry::Instance().Register<T>(
        typeName, std::function<void(T&, const json&, TemplateContext&)>(
                      [typeName, readers = std::move(readers)](T& c, const json& fields, TemplateContext& ctx) {
                          if (fields.is_null()) return;
                          if (!fields.is_object()) throw TemplateError(typeName + " fields are not an object");
                          for (const auto& [key, value] : fields.items()) {
                              const auto it = readers.find(key);
                              if (it == readers.end()) throw TemplateError(typeName + " has no field " + key);
                              it->second(c, value, key, ctx);
                          }
                      }));
}

void RegisterTextPro() {
    using namespace TextPro;
    RegisterType<BevelPro>("BevelPro", {
        {"highlightColor", [](BevelPro& c, const json& v, const std::string& n, TemplateContext&) { c.SethighlightColor(Colour(v, n)); }},
        {"shadowColor", [](BevelPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetshadowColor(Colour(v, n)); }},
        {"bevelDirectionAndDepth", [](BevelPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetbevelDirectionAndDepth(Vec2(v, n)); }},
        {"useGraphicAlpha", [](BevelPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetuseGraphicAlpha(Flag(v, n)); }},
    });
    RegisterType<OutlinePro>("OutlinePro", {
        {"effectColor", [](OutlinePro& c, const json& v, const std::string& n, TemplateContext&) { c.SetEffectColor(Colour(v, n)); }},
        {"effectDistance", [](OutlinePro& c, const json& v, const std::string& n, TemplateContext&) { c.SetEffectDistance(Vec2(v, n)); }},
        {"useGraphicAlpha", [](OutlinePro& c, const json& v, const std::string& n, TemplateContext&) { c.SetUseGraphicAlpha(Flag(v, n)); }},
    });
    RegisterType<GradientColorPro>("GradientColorPro", {
        {"gradientMode", [](GradientColorPro& c, const json& v, const std::string& n, TemplateContext&) {
             c.SetgradientMode(Enum<GradientColorPro::GradientMode>(v, n, {"Local", "GlobalTextArea", "GlobalFullRect"}));
         }},
        {"gradientDirection", [](GradientColorPro& c, const json& v, const std::string& n, TemplateContext&) {
             c.SetgradientDirection(Enum<GradientColorPro::GradientDirection>(v, n, {"Vertical", "Horizontal"}));
         }},
        {"colorMode", [](GradientColorPro& c, const json& v, const std::string& n, TemplateContext&) {
             c.SetcolorMode(Enum<GradientColorPro::ColorMode>(v, n, {"Override", "Additive", "Multiply"}));
         }},
        {"firstColor", [](GradientColorPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetfirstColor(Colour(v, n)); }},
        {"secondColor", [](GradientColorPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetsecondColor(Colour(v, n)); }},
        {"useGraphicAlpha", [](GradientColorPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetuseGraphicAlpha(Flag(v, n)); }},
    });
    RegisterType<CurvePro>("CurvePro", {
        {"m_CurveMode", [](CurvePro& c, const json& v, const std::string& n, TemplateContext&) {
             c.m_CurveMode = Enum<CurvePro::CurveMode>(v, n, {"TextArea", "FullRect"});
         }},
        {"curve", [](CurvePro& c, const json& v, const std::string& n, TemplateContext&) { c.Setcurve(Curve(v, n)); }},
        {"strength", [](CurvePro& c, const json& v, const std::string& n, TemplateContext&) { c.Setstrength(Num(v, n)); }},
    });
    RegisterType<SkewPro>("SkewPro", {
        {"m_SkewMode", [](SkewPro& c, const json& v, const std::string& n, TemplateContext&) {
             c.m_SkewMode = Enum<SkewPro::SkewMode>(v, n, {"TextArea", "FullRect"});
         }},
        {"upperLeftOffset", [](SkewPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetupperLeftOffset(Vec2(v, n)); }},
        {"upperRightOffset", [](SkewPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetupperRightOffset(Vec2(v, n)); }},
        {"lowerLeftOffset", [](SkewPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetlowerLeftOffset(Vec2(v, n)); }},
        {"lowerRightOffset", [](SkewPro& c, const json& v, const std::string& n, TemplateContext&) { c.SetlowerRightOffset(Vec2(v, n)); }},
    });
    RegisterType<SpacingPro>("SpacingPro", {
        {"offset", [](SpacingPro& c, const json& v, const std::string& n, TemplateContext&) { c.Setoffset(Num(v, n)); }},
    });
}

void RegisterPolygonsAndClips() {
    using platform::engine::PolygonCollider2D;
    RegisterType<PolygonCollider2D>("PolygonCollider2D", {
        {"offset", [](PolygonCollider2D& c, const json& v, const std::string& n, TemplateContext&) { c.offset = Vec2(v, n); }},
        {"points", [](PolygonCollider2D& c, const json& v, const std::string& n, TemplateContext&) {
             if (!v.is_array()) throw TemplateError("field " + n + " is not a list of [x, y]");
             c.points.clear();
             for (const auto& p : v) c.points.push_back(Vec2(p, n));
         }},
    });
    RegisterType<PolygonImage>("PolygonImage", {
        {"raycastTarget", [](PolygonImage& c, const json& v, const std::string& n, TemplateContext&) { c.SetRaycastTarget(Flag(v, n)); }},
        {"color", [](PolygonImage& c, const json& v, const std::string& n, TemplateContext&) { c.SetColor(Colour(v, n)); }},
    });
    RegisterType<UIPolygonDraw>("UIPolygonDraw", {
        {"color", [](UIPolygonDraw& c, const json& v, const std::string& n, TemplateContext&) { c.SetColor(Colour(v, n)); }},
        {"fill", [](UIPolygonDraw& c, const json& v, const std::string& n, TemplateContext&) { c.fill = Flag(v, n); }},
        {"sides", [](UIPolygonDraw& c, const json& v, const std::string& n, TemplateContext&) {
             if (!v.is_number_integer()) throw TemplateError("field " + n + " is not a whole number");
             c.sides = v.get<int>();
         }},
        {"rotation", [](UIPolygonDraw& c, const json& v, const std::string& n, TemplateContext&) { c.rotation = Num(v, n); }},
        {"VerticesDistances", [](UIPolygonDraw& c, const json& v, const std::string& n, TemplateContext&) {
             if (!v.is_array()) throw TemplateError("field " + n + " is not a list of numbers");
             c.VerticesDistances.clear();
             for (const auto& d : v) c.VerticesDistances.push_back(Num(d, n));
         }},
    });
    RegisterType<RendererRectMask2D>("RendererRectMask2D", {});
    RegisterType<platform::engine::ParticleSystem>("ParticleSystem", {});
    RegisterType<platform::engine::MeshRenderer>("MeshRenderer", {
        {"shader", [](platform::engine::MeshRenderer& c, const json& v, const std::string& n, TemplateContext&) {
             if (!v.is_string()) throw TemplateError("field " + n + " is not a shader name");
             c.sharedMaterial = std::make_shared<platform::engine::Material>(v.get<std::string>());
         }},
    });
}

}  // namespace

void UIEffectComponentTypes::Register() {
    RegisterTextPro();
    RegisterPolygonsAndClips();
}
