/*
 * Tells the template system how to build and copy the effect components and some engine renderers
 * from JSON. Small readers at the top turn a JSON value into a colour, vector, texture, material
 * or mesh and throw TemplateError on a wrong shape. Through wraps such a reader into a hook for
 * one field, and the Register functions attach hooks to the fields that need them. Fields that
 * refer to other objects use hand-written hooks, since they need the TemplateContext to resolve
 * the reference.
 */
#include "world/effects/PresentationComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "world/effects/BakeReflectionProbe.h"
#include "world/effects/CameraMatch.h"
#include "world/effects/ChainLightning.h"
#include "world/effects/ChangeMaterial_DeadComponent.h"
#include "world/effects/ChangeMaterial_PetrifyComponent.h"
#include "world/effects/ChangeModelColorComponent.h"
#include "world/effects/ChangeModelFresnelColorComponent.h"
#include "world/effects/EnableCameraDepth.h"
#include "world/effects/ExponentialHeightFog.h"
#include "world/effects/FaceToCamera.h"
#include "world/effects/InstancedSpriteRenderer.h"
#include "world/effects/LightAddtiveComponent.h"
#include "world/effects/MeshRendererExtend.h"
#include "world/effects/ModelManager.h"
#include "world/effects/SettingMaterialLightmapData.h"
#include "world/effects/SpriteMaterialSwitch.h"
#include "world/effects/SpriteRendererFilled.h"

using nlohmann::json;
using platform::engine::Color;
using platform::engine::FieldList;
using platform::engine::Material;
using platform::engine::MaterialPtr;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;
using platform::engine::TexturePtr;
using platform::engine::Vector4;

namespace {

// Hands back the same value, so callers can check and iterate in one expression. Null is not a
// list and throws too.
const json& ListOf(const json& v, const char* key) {
    if (!v.is_array()) throw TemplateError(std::string("field ") + key + " is not a list");
    return v;
}

// Integers are accepted and converted; numeric strings and booleans are not. The second argument
// only opens the error message.
float Number(const json& v, const char* what) {
    if (!v.is_number()) throw TemplateError(std::string(what) + " is not a number");
    return v.get<float>();
}

// Alpha may be left out and is then opaque: [1, 0, 0] becomes (1, 0, 0, 1). Two or five entries
// throw.
Color ColorOf(const json& v) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) throw TemplateError("colour is not [r, g, b(, a)]");
    return {Number(v[0], "colour"), Number(v[1], "colour"), Number(v[2], "colour"),
            v.size() == 4 ? Number(v[3], "colour") : 1.0f};
}

// Unlike a colour, a vector has no default for its last entry, so exactly four numbers are needed.
Vector4 VectorOf(const json& v) {
    if (!v.is_array() || v.size() != 4) throw TemplateError("vector is not [x, y, z, w]");
    return {Number(v[0], "vector"), Number(v[1], "vector"), Number(v[2], "vector"), Number(v[3], "vector")};
}

// A texture given as {"name": n, "width": w, "height": h}.
platform::engine::Texture2DPtr TextureOf(const json& v) {
    // An explicit null is a legal value and means no texture.
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("texture is not an object");
    // A missing side falls back to 0, which the size check below rejects, so both sides are
    // required.
    const int width = v.value("width", 0);
    const int height = v.value("height", 0);
    if (width <= 0 || height <= 0) throw TemplateError("texture has no size");
    // Each call makes a new texture object, even for two equal descriptions, and gives it only a
    // size and a name.
    auto texture = std::make_shared<platform::engine::Texture2D>(width, height);
    texture->SetName(v.value("name", std::string()));
    return texture;
}

// A material given as {"shader", "name", "mainTexture", "floats": {..}, "colors": {..}}.
MaterialPtr MaterialOf(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("material is not an object");
    // Shader and name are optional here and fall back to empty strings.
    auto m = std::make_shared<Material>(v.value("shader", std::string()), v.value("name", std::string()));
    // The contains test is required: on a const json, operator[] with a missing key is undefined
    // behaviour, not a null result.
    if (v.contains("mainTexture")) m->SetMainTexture(TextureOf(v["mainTexture"]));
    if (v.contains("floats"))
        for (const auto& [key, value] : v["floats"].items()) m->SetFloat(key, Number(value, "material float"));
    // Each entry goes through ColorOf, so a colour in a material may also omit alpha.
    if (v.contains("colors"))
        for (const auto& [key, value] : v["colors"].items()) m->SetColor(key, ColorOf(value));
    return m;
}

// A hook that reads a field through one of the value readers above.
template <class C, class V, class B, class Of>
typename FieldList<C>::ReadHook Through(V B::*field, Of of) {
    // The member pointer and the reader are captured by value because the hook outlives this call.
    // B is deduced apart from C so that a member declared in a base class of C is accepted. If the
    // reader throws, the field keeps its old value.
    return [field, of](C& c, const json& v, TemplateContext&) { c.*field = of(v); };
}

// Engine renderers only the effects give materials and textures to; the effects' mesh
// renderer, particle system, animator and sprite renderer are registered by the ui sets.
void RegisterEngineRenderers() {
    using namespace platform::engine;
    FieldList<SkinnedMeshRenderer>::Hooks skinned;
    // The list is built in full before the renderer is touched, so a bad entry leaves its
    // materials alone. A null entry stays in the list as an empty material, which keeps the later
    // ones at their index.
    skinned.Read("materials", [](SkinnedMeshRenderer& r, const json& v, TemplateContext&) {
        std::vector<MaterialPtr> materials;
        for (const auto& m : ListOf(v, "materials")) materials.push_back(MaterialOf(m));
        r.SetSharedMaterials(std::move(materials));
    });
    FieldList<SkinnedMeshRenderer>::Register("SkinnedMeshRenderer", {.hooks = skinned});
    FieldList<MeshFilter>::Register("MeshFilter");
    FieldList<ParticleSystemRenderer>::Register(
        "ParticleSystemRenderer",
        {.hooks = FieldList<ParticleSystemRenderer>::Hooks().Read(
             "sharedMaterial", Through<ParticleSystemRenderer>(&ParticleSystemRenderer::sharedMaterial, MaterialOf))});
    FieldList<ReflectionProbe>::Hooks probe;
    probe.Read("mode", [](ReflectionProbe& c, const json& v, TemplateContext&) {
        const int mode = v.get<int>();
        // Checked before the cast, so only 0, 1 and 2 can become a ReflectionProbeMode.
        if (mode < 0 || mode > 2) throw TemplateError("reflection probe mode out of range");
        c.mode = static_cast<ReflectionProbeMode>(mode);
    });
    probe.Read("bakedTexture", Through<ReflectionProbe>(&ReflectionProbe::bakedTexture, TextureOf));
    FieldList<ReflectionProbe>::Register("ReflectionProbe", {.hooks = probe});
}

// Shared by the components that have an mMaterial member; each type still gets its own FieldList
// and its own entry name.
template <class C>
void RegisterChangeMaterial(const std::string& name) {
    FieldList<C>::Register(
        name, {.hooks = typename FieldList<C>::Hooks().Read("mMaterial", Through<C>(&C::mMaterial, MaterialOf))});
}

// Takes a mesh name or null. The new Mesh is given the name and nothing else.
platform::engine::MeshPtr MeshOf(const json& v) {
    if (!v.is_null() && !v.is_string()) throw TemplateError("quadMesh is not a mesh name");
    return v.is_null() ? nullptr : std::make_shared<platform::engine::Mesh>(v.get<std::string>());
}

// The lightmap scale-and-offset of each renderer; the renderers follow a copy into its own tree.
void RegisterLightmapData() {
    using S = SettingMaterialLightmapData;
    FieldList<S>::Hooks hooks;
    hooks.Read("m_LightMaps", Through<S>(&S::m_LightMaps, TextureOf));
    // Written by hand because each entry mixes a reference, which needs the context, with a plain
    // vector. Both keys are optional, and an absent one leaves the default of RendererInfo.
    hooks.Read("m_RendererInfo", [](S& c, const json& v, TemplateContext& ctx) {
        std::vector<S::RendererInfo> infos;
        for (const auto& entry : ListOf(v, "m_RendererInfo")) {
            if (!entry.is_object()) throw TemplateError("renderer info is not an object");
            S::RendererInfo info;
            if (entry.contains("renderer"))
                info.renderer = ctx.Resolve<platform::engine::MeshRenderer>(entry["renderer"]);
            if (entry.contains("lightmapData")) info.lightmapData = VectorOf(entry["lightmapData"]);
            infos.push_back(info);
        }
        // Assigned only after every entry has been read, replacing the former list as a whole.
        c.m_RendererInfo = std::move(infos);
    });
    // A plain copy would leave the new component pointing at the renderers of the source. Each
    // reference is passed through the map instead, while the lightmap vector is taken over
    // unchanged.
    hooks.Copy("m_RendererInfo", [](const S& from, S& to, const platform::engine::ObjectCopyMap& map) {
        // A source whose list was never set leaves the target as it is; this differs from a list
        // that is set but empty, which is copied.
        if (!from.m_RendererInfo) return;
        std::vector<S::RendererInfo> infos;
        for (const auto& info : *from.m_RendererInfo) infos.push_back({map.Map(info.renderer), info.lightmapData});
        to.m_RendererInfo = std::move(infos);
    });
    FieldList<S>::Register("SettingMaterialLightmapData", {.hooks = hooks});
}

void RegisterModelManager() {
    using M = ModelManager;
    FieldList<M>::Hooks hooks;
    // Entries are appended to whatever the component already holds, in template order, which is
    // also the order in which ModelManager::Start visits them.
    hooks.Read("SetEffectMats", [](M& c, const json& v, TemplateContext& ctx) {
        for (const auto& effect : ListOf(v, "SetEffectMats"))
            c.SetEffectMats.emplace_back(ctx.Resolve<platform::engine::ParticleSystem>(effect));
    });
    FieldList<M>::Register("ModelManager", {.hooks = hooks});
}

void RegisterSpriteSwitch() {
    using S = SpriteMaterialSwitch;
    FieldList<S>::Hooks hooks;
    hooks.Read("normalMaterial", Through<S>(&S::normalMaterial, MaterialOf))
        .Read("switchMaterial", Through<S>(&S::switchMaterial, MaterialOf));
    FieldList<S>::Register("SpriteMaterialSwitch", {.hooks = hooks});
}

void RegisterInstancedSprite() {
    using S = InstancedSpriteRenderer;
    FieldList<S>::Hooks hooks;
    // Only the mesh and the material come from the template; pivot and newUV are worked out later
    // by SpriteInstancedSettings.
    hooks.Read("quadMesh", Through<S>(&S::quadMesh, MeshOf))
        .Read("SpriteInstancedMat", Through<S>(&S::SpriteInstancedMat, MaterialOf));
    FieldList<S>::Register("InstancedSpriteRenderer", {.hooks = hooks});
}

// The colours keep their own shape check and its message ("colour is not [r, g, b(, a)]").
void RegisterLightAddtive() {
    using L = GRB::TA::LightAddtiveComponent;
    FieldList<L>::Hooks hooks;
    // The loop works because all six pairs have the same type, a C string and a Color member
    // pointer. A field of another type cannot join this list and needs its own Read.
    for (auto [name, field] : {std::pair{"CharacterMainLightColor", &L::CharacterMainLightColor},
                               std::pair{"CharacterEnvLightTint", &L::CharacterEnvLightTint},
                               std::pair{"CharacterViewLightColor", &L::CharacterViewLightColor},
                               std::pair{"CharacterRimColor", &L::CharacterRimColor},
                               std::pair{"CharacterAddDiffuseColor", &L::CharacterAddDiffuseColor},
                               std::pair{"CharacterAddSpecColor", &L::CharacterAddSpecColor}})
        hooks.Read(name, Through<L>(field, ColorOf));
    FieldList<L>::Register("GRB.TA.LightAddtiveComponent", {.hooks = hooks});
}

void RegisterHeightFog() {
    using F = Fogs::ExponentialHeightFog::ExponentialHeightFog;
    // Only the colour has a hook; the six float values have none.
    FieldList<F>::Register("Fogs.ExponentialHeightFog.ExponentialHeightFog",
                           {.hooks = FieldList<F>::Hooks().Read("fogColor", Through<F>(&F::fogColor, ColorOf))});
}

// The two ends are named by their objects.
void RegisterChainLightning() {
    using C = ChainLightning;
    // Makes one hook per end. The inner lambda copies the member pointer, since this helper is
    // gone when the hook runs. An unresolved object becomes a null reference, so it is tested
    // before its transform is taken.
    const auto transformOf = [](platform::engine::Ref<platform::engine::Transform> C::*field) {
        return [field](C& c, const json& v, TemplateContext& ctx) {
            platform::engine::SceneObject* end = ctx.ResolveObject(v);
            c.*field = end ? &end->transform() : nullptr;
        };
    };
    // The keys match the member names letter for letter, including "endPostion"; templates must
    // use the same spelling.
    FieldList<C>::Register("ChainLightning", {.hooks = FieldList<C>::Hooks()
                                                           .Read("startPosition", transformOf(&C::startPosition))
                                                           .Read("endPostion", transformOf(&C::endPostion))});
}

}  // namespace

// A component is known to templates by the string given here, so changing one breaks the templates
// that use it. Types inside a namespace are entered with their full path, dots in place of the
// colons.
void PresentationComponentTypes::Register() {
    RegisterEngineRenderers();
    RegisterChangeMaterial<ChangeMaterial_BaseComponent>("ChangeMaterial_BaseComponent");
    RegisterChangeMaterial<ChangeMaterial_DeadComponent>("ChangeMaterial_DeadComponent");
    RegisterChangeMaterial<ChangeMaterial_PetrifyComponent>("ChangeMaterial_PetrifyComponent");
    FieldList<ChangeModelColorComponent>::Register("ChangeModelColorComponent");
    RegisterModelManager();
    RegisterSpriteSwitch();
    RegisterInstancedSprite();
    FieldList<FaceToCamera>::Register("FaceToCamera");
    RegisterLightmapData();
    using Probe = Core::Utils::Lightmap::BakeReflectionProbe;
    FieldList<Probe>::Register(
        "Core.Utils.Lightmap.BakeReflectionProbe",
        {.hooks = FieldList<Probe>::Hooks().Read("bakeTex", Through<Probe>(&Probe::bakeTex, TextureOf))});
    FieldList<EnableCameraDepth>::Register("EnableCameraDepth");
    FieldList<CameraMatch>::Register("CameraMatch");
    RegisterLightAddtive();
    RegisterHeightFog();
    RegisterChainLightning();
    // Fieldless: templates and copies carry the bare component.
    FieldList<ChangeModelFresnelColorComponent>::Register("ChangeModelFresnelColorComponent",
                                                          {.options = {.copiedBare = true}});
    FieldList<SpriteRendererFilled>::Register("SpriteRendererFilled", {.options = {.copiedBare = true}});
    FieldList<Core::Utils::Extension::MeshRendererExtend>::Register("Core.Utils.Extension.MeshRendererExtend",
                                                                    {.options = {.copiedBare = true}});
}
