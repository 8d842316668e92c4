/*
 * Registers the text effects, polygon and clip components and two engine render kinds under the
 * names templates use for them. Most fields come from the types' own DescribeFields; hooks are
 * added here for values that need converting from JSON, such as enumerations, curves, a color and
 * a shader name. The small readers at the top turn a bad value into a TemplateError that names the
 * field, and Register is the one way into these helpers from outside.
 */
#include "ui/effects/UIEffectComponentTypes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/effects/PolygonImage.h"
#include "ui/effects/RendererRectMask2D.h"
#include "ui/effects/UIPolygonDraw.h"
#include "ui/text/BevelPro.h"
#include "ui/text/CurvePro.h"
#include "ui/text/GradientColorPro.h"
#include "ui/text/OutlinePro.h"
#include "ui/text/SkewPro.h"
#include "ui/text/SpacingPro.h"

namespace {

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

// Takes JSON numbers alone; a number written as a string, such as "1.5", throws.
float Num(const json& v, const std::string& name) {
    if (!v.is_number()) throw TemplateError("field " + name + " is not a number");
    return v.get<float>();
}
// Accepts an enumerator by number or by name. The position in names is the enumerator's value, so
// the list must follow the enumeration's order, start at 0 and have no gaps. With Vertical and
// Horizontal, both 1 and "Horizontal" give 1.
template <class E>
E Enum(const json& v, const std::string& name, const std::vector<std::string>& names) {
    // The range is checked before the cast. An integer outside it, such as 2 for two names, falls
    // through to the throw below, and so does a fraction such as 1.0.
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < static_cast<int>(names.size()))
        return static_cast<E>(v.get<int>());
    // Names are compared exactly, so a difference in case is an unknown value.
    if (v.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) return static_cast<E>(i);
    throw TemplateError("field " + name + " has an unknown value: " + v.dump());
}
// [[time, value, inTangent, outTangent], ...]
platform::tween::AnimationCurve Curve(const json& v, const std::string& name) {
    // An empty list passes and gives a curve without keys.
    if (!v.is_array()) throw TemplateError("field " + name + " is not a list of keys");
    std::vector<platform::tween::Keyframe> keys;
    for (const auto& k : v) {
        // The size is checked before the four elements are read by index, so a short key throws
        // instead of reaching past its end.
        if (!k.is_array() || k.size() != 4)
            throw TemplateError("field " + name + " has a key that is not [time, value, in, out]");
        keys.push_back({Num(k[0], name), Num(k[1], name), Num(k[2], name), Num(k[3], name)});
    }
    return platform::tween::AnimationCurve(std::move(keys));
}

// An enumeration field named or numbered in templates, set through `set`.
template <class T, class E>
void ReadEnum(typename FieldList<T>::Hooks& hooks, const char* name, std::vector<std::string> names,
              void (T::*set)(E)) {
    // The hook runs later, when a template is read, so it owns its list of names. The field name
    // is captured as a bare pointer and must outlive the hook, as the string literals passed here
    // do.
    hooks.Read(name, [name, names = std::move(names), set](T& c, const json& v, TemplateContext&) {
        (c.*set)(Enum<E>(v, name, names));
    });
}

// The effects' fields are checked: an unknown key or a value of the wrong kind fails the template.
template <class T>
void RegisterChecked(const char* name, typename FieldList<T>::Hooks hooks = {}) {
    // Hooks are optional: a type registered without them relies on its described fields alone.
    FieldList<T>::Register(name, {.hooks = std::move(hooks), .options = {.checked = true}});
}

void RegisterTextPro() {
    using namespace TextPro;
    RegisterChecked<BevelPro>("BevelPro");
    RegisterChecked<OutlinePro>("OutlinePro");
    FieldList<GradientColorPro>::Hooks gradient;
    // These three enumerations go through the component's setters instead of being written to its
    // members.
    ReadEnum(gradient, "gradientMode", {"Local", "GlobalTextArea", "GlobalFullRect"},
             &GradientColorPro::SetgradientMode);
    ReadEnum(gradient, "gradientDirection", {"Vertical", "Horizontal"}, &GradientColorPro::SetgradientDirection);
    ReadEnum(gradient, "colorMode", {"Override", "Additive", "Multiply"}, &GradientColorPro::SetcolorMode);
    // The hooks are moved into the registration, so all reads must be added before this call.
    RegisterChecked<GradientColorPro>("GradientColorPro", std::move(gradient));
    FieldList<CurvePro>::Hooks curve;
    // Here the member is assigned directly, unlike the gradient's enumerations and the curve
    // below, which use setters.
    curve.Read("m_CurveMode", [](CurvePro& c, const json& v, TemplateContext&) {
        c.m_CurveMode = Enum<CurvePro::CurveMode>(v, "m_CurveMode", {"TextArea", "FullRect"});
    });
    // The whole curve is built before Setcurve is called, so a bad key throws and leaves the
    // component's old curve in place.
    curve.Read("curve", [](CurvePro& c, const json& v, TemplateContext&) { c.Setcurve(Curve(v, "curve")); });
    RegisterChecked<CurvePro>("CurvePro", std::move(curve));
    FieldList<SkewPro>::Hooks skew;
    skew.Read("m_SkewMode", [](SkewPro& c, const json& v, TemplateContext&) {
        c.m_SkewMode = Enum<SkewPro::SkewMode>(v, "m_SkewMode", {"TextArea", "FullRect"});
    });
    RegisterChecked<SkewPro>("SkewPro", std::move(skew));
    RegisterChecked<SpacingPro>("SpacingPro");
}

void RegisterPolygonsAndClips() {
    RegisterChecked<platform::engine::PolygonCollider2D>("PolygonCollider2D");
    RegisterChecked<PolygonImage>("PolygonImage");
    FieldList<UIPolygonDraw>::Hooks polygon;
    polygon.Read("color", [](UIPolygonDraw& c, const json& v, TemplateContext&) {
        platform::engine::Color color;
        // The color is read into a local first and then handed to SetColor, so the component
        // receives a complete value through its setter.
        platform::engine::FieldJson::Read(v, "color", true, color);
        c.SetColor(color);
    });
    RegisterChecked<UIPolygonDraw>("UIPolygonDraw", std::move(polygon));
    // Carried by copies though it has nothing to set: the renderers below it stay clipped.
    FieldList<RendererRectMask2D>::Register("RendererRectMask2D",
                                            {.hooks = {}, .options = {.checked = true, .copiedBare = true}});
}

// The engine's particle systems and mesh renderers as the effects (and the world's effects) use them.
void RegisterEngineKinds() {
    using platform::engine::MeshRenderer;
    RegisterChecked<platform::engine::ParticleSystem>("ParticleSystem");
    FieldList<MeshRenderer>::Hooks mesh;
    // A shader name in the template becomes a material. Each read makes a new one, so two
    // renderers that name the same shader do not share it.
    mesh.Read("shader", [](MeshRenderer& c, const json& v, TemplateContext&) {
        if (!v.is_string()) throw TemplateError("field shader is not a shader name");
        c.sharedMaterial = std::make_shared<platform::engine::Material>(v.get<std::string>());
    });
    RegisterChecked<MeshRenderer>("MeshRenderer", std::move(mesh));
}

}  // namespace

void UIEffectComponentTypes::Register() {
    RegisterTextPro();
    RegisterPolygonsAndClips();
    RegisterEngineKinds();
}
