#include "world/effects/PresentationComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Transform.h"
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
using platform::engine::ComponentRegistry;
using platform::engine::Material;
using platform::engine::MaterialPtr;
using platform::engine::ReadValue;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;
using platform::engine::TexturePtr;
using platform::engine::Vector4;

namespace {

template <class T>
void Add(const std::string& name, void (*reader)(T&, const json&, TemplateContext&)) {
    ComponentRegistry::Instance().Register<T>(name, std::function<void(T&, const json&, TemplateContext&)>(reader));
}

const json& ListField(const json& f, const char* key) {
    const json& v = f[key];
    if (!v.is_array()) throw TemplateError(std::string("field ") + key + " is not a list");
    return v;
}

float Number(const json& v, const char* what) {
    if (!v.is_number()) throw TemplateError(std::string(what) + " is not a number");
    return v.get<float>();
}

Color ColorOf(const json& v) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) throw TemplateError("colour is not [r, g, b(, a)]");
    return {Number(v[0], "colour"), Number(v[1], "colour"), Number(v[2], "colour"),
            v.size() == 4 ? Number(v[3], "colour") : 1.0f};
}

Vector4 VectorOf(const json& v) {
    if (!v.is_array() || v.size() != 4) throw TemplateError("vector is not [x, y, z, w]");
    return {Number(v[0], "vector"), Number(v[1], "vector"), Number(v[2], "vector"), Number(v[3], "vector")};
}

// A texture given as {"name": n, "width": w, "height": h}.
platform::engine::Texture2DPtr TextureOf(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("texture is not an object");
    const int width = v.value("width", 0);
    const int height = v.value("height", 0);
    if (width <= 0 || height <= 0) throw TemplateError("texture has no size");
    auto texture = std::make_shared<platform::engine::Texture2D>(width, height);
    texture->SetName(v.value("name", std::string()));
    return texture;
}

// A material given as {"shader", "name", "mainTexture", "floats": {..}, "colors": {..}}.
MaterialPtr MaterialOf(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("material is not an object");
    auto m = std::make_shared<Material>(v.value("shader", std::string()), v.value("name", std::string()));
    if (v.contains("mainTexture")) m->SetMainTexture(TextureOf(v["mainTexture"]));
    if (v.contains("floats"))
        for (const auto& [key, value] : v["floats"].items()) m->SetFloat(key, Number(value, "material float"));
    if (v.contains("colors"))
        for (const auto& [key, value] : v["colors"].items()) m->SetColor(key, ColorOf(value));
    return m;
}

template <class T>
void ReadRef(const json& f, const char* key, TemplateContext& ctx, platform::engine::Ref<T>& field) {
    if (f.contains(key)) field = ctx.Resolve<T>(f[key]);
}

void ReadColor(const json& f, const char* key, Color& field) {
    if (f.contains(key)) field = ColorOf(f[key]);
}

void ReadSkinnedMeshRenderer(platform::engine::SkinnedMeshRenderer& r, const json& f, TemplateContext&) {
    if (!f.contains("materials")) return;
    std::vector<MaterialPtr> materials;
    for (const auto& v : ListField(f, "materials")) materials.push_back(MaterialOf(v));
    r.SetSharedMaterials(std::move(materials));
}

void ReadChangeMaterial(ChangeMaterial_BaseComponent& c, const json& f, TemplateContext&) {
    if (f.contains("mMaterial")) c.mMaterial = MaterialOf(f["mMaterial"]);
}
void ReadDead(ChangeMaterial_DeadComponent& c, const json& f, TemplateContext& ctx) { ReadChangeMaterial(c, f, ctx); }
void ReadPetrify(ChangeMaterial_PetrifyComponent& c, const json& f, TemplateContext& ctx) { ReadChangeMaterial(c, f, ctx); }

void ReadModelColor(ChangeModelColorComponent& c, const json& f, TemplateContext& ctx) {
    if (f.contains("mModelGameObject")) c.mModelGameObject = ctx.ResolveObject(f["mModelGameObject"]);
}

void ReadModelManager(ModelManager& c, const json& f, TemplateContext& ctx) {
    ReadValue(f, "ShadowPositionOffset", c.ShadowPositionOffset);
    if (f.contains("SetEffectMats"))
        for (const auto& v : ListField(f, "SetEffectMats"))
            c.SetEffectMats.emplace_back(ctx.Resolve<platform::engine::ParticleSystem>(v));
}

void ReadSpriteSwitch(SpriteMaterialSwitch& c, const json& f, TemplateContext& ctx) {
    ReadValue(f, "isEnableClick", c.isEnableClick);
    ReadRef(f, "boxCollider", ctx, c.boxCollider);
    if (f.contains("normalMaterial")) c.normalMaterial = MaterialOf(f["normalMaterial"]);
    if (f.contains("switchMaterial")) c.switchMaterial = MaterialOf(f["switchMaterial"]);
}

void ReadInstancedSprite(InstancedSpriteRenderer& c, const json& f, TemplateContext&) {
    if (f.contains("quadMesh")) {
        const json& v = f["quadMesh"];
        if (!v.is_null() && !v.is_string()) throw TemplateError("quadMesh is not a mesh name");
        c.quadMesh = v.is_null() ? nullptr : std::make_shared<platform::engine::Mesh>(v.get<std::string>());
    }
    if (f.contains("SpriteInstancedMat")) c.SpriteInstancedMat = MaterialOf(f["SpriteInstancedMat"]);
}

void ReadFaceToCamera(FaceToCamera& c, const json& f, TemplateContext& ctx) { ReadRef(f, "mCamera", ctx, c.mCamera); }

void ReadLightmapData(SettingMaterialLightmapData& c, const json& f, TemplateContext& ctx) {
    if (f.contains("m_LightMaps")) c.m_LightMaps = TextureOf(f["m_LightMaps"]);
    if (!f.contains("m_RendererInfo")) return;
    std::vector<SettingMaterialLightmapData::RendererInfo> infos;
    for (const auto& v : ListField(f, "m_RendererInfo")) {
        if (!v.is_object()) throw TemplateError("renderer info is not an object");
        SettingMaterialLightmapData::RendererInfo info;
        if (v.contains("renderer")) info.renderer = ctx.Resolve<platform::engine::MeshRenderer>(v["renderer"]);
        if (v.contains("lightmapData")) info.lightmapData = VectorOf(v["lightmapData"]);
        infos.push_back(info);
    }
    c.m_RendererInfo = std::move(infos);
}

void ReadBakeProbe(Core::Utils::Lightmap::BakeReflectionProbe& c, const json& f, TemplateContext&) {
    if (f.contains("bakeTex")) c.bakeTex = TextureOf(f["bakeTex"]);
}

void ReadReflectionProbe(platform::engine::ReflectionProbe& c, const json& f, TemplateContext&) {
    if (f.contains("mode")) {
        const int mode = f["mode"].get<int>();
        if (mode < 0 || mode > 2) throw TemplateError("reflection probe mode out of range");
        c.mode = static_cast<platform::engine::ReflectionProbeMode>(mode);
    }
    if (f.contains("bakedTexture")) c.bakedTexture = TextureOf(f["bakedTexture"]);
}

void ReadCameraDepth(EnableCameraDepth& c, const json& f, TemplateContext&) {
    ReadValue(f, "depth", c.depth);
    ReadValue(f, "depthNormal", c.depthNormal);
}

void ReadCameraMatch(CameraMatch& c, const json& f, TemplateContext&) {
    ReadValue(f, "height", c.height);
    ReadValue(f, "width", c.width);
}

void ReadLightAddtive(GRB::TA::LightAddtiveComponent& c, const json& f, TemplateContext&) {
    ReadColor(f, "CharacterMainLightColor", c.CharacterMainLightColor);
    ReadColor(f, "CharacterEnvLightTint", c.CharacterEnvLightTint);
    ReadColor(f, "CharacterViewLightColor", c.CharacterViewLightColor);
    ReadColor(f, "CharacterRimColor", c.CharacterRimColor);
    ReadColor(f, "CharacterAddDiffuseColor", c.CharacterAddDiffuseColor);
    ReadColor(f, "CharacterAddSpecColor", c.CharacterAddSpecColor);
}

void ReadHeightFog(Fogs::ExponentialHeightFog::ExponentialHeightFog& c, const json& f, TemplateContext&) {
    ReadColor(f, "fogColor", c.fogColor);
    ReadValue(f, "fogHeight", c.fogHeight);
    ReadValue(f, "fogDensity", c.fogDensity);
    ReadValue(f, "fogFalloff", c.fogFalloff);
    ReadValue(f, "fogStartDis", c.fogStartDis);
    ReadValue(f, "fogInscatteringExp", c.fogInscatteringExp);
    ReadValue(f, "fogGradientDis", c.fogGradientDis);
}

void ReadChainLightning(ChainLightning& c, const json& f, TemplateContext& ctx) {
    ReadValue(f, "detail", c.detail);
    ReadValue(f, "displacement", c.displacement);
    ReadValue(f, "noiseSpeed", c.noiseSpeed);
    if (f.contains("startPosition")) {
        platform::engine::SceneObject* start = ctx.ResolveObject(f["startPosition"]);
        c.startPosition = start ? &start->transform() : nullptr;
    }
    if (f.contains("endPostion")) {
        platform::engine::SceneObject* end = ctx.ResolveObject(f["endPostion"]);
        c.endPostion = end ? &end->transform() : nullptr;
    }
}

void ReadMeshRenderer(platform::engine::MeshRenderer& c, const json& f, TemplateContext&) {
    if (f.contains("sharedMaterial")) c.sharedMaterial = MaterialOf(f["sharedMaterial"]);
}

void ReadParticleRenderer(platform::engine::ParticleSystemRenderer& c, const json& f, TemplateContext&) {
    if (f.contains("sharedMaterial")) c.sharedMaterial = MaterialOf(f["sharedMaterial"]);
}

// Engine renderers the effects act on; another library's entry of the same name wins.
void RegisterEngineRenderers() {
    auto& registry = ComponentRegistry::Instance();
    if (!registry.Has("SkinnedMeshRenderer")) Add<platform::engine::SkinnedMeshRenderer>("SkinnedMeshRenderer", ReadSkinnedMeshRenderer);
    if (!registry.Has("MeshRenderer")) Add<platform::engine::MeshRenderer>("MeshRenderer", ReadMeshRenderer);
    if (!registry.Has("MeshFilter")) registry.Register<platform::engine::MeshFilter>("MeshFilter");
    if (!registry.Has("ParticleSystem")) registry.Register<platform::engine::ParticleSystem>("ParticleSystem");
    if (!registry.Has("ParticleSystemRenderer"))
        Add<platform::engine::ParticleSystemRenderer>("ParticleSystemRenderer", ReadParticleRenderer);
    if (!registry.Has("ReflectionProbe")) Add<platform::engine::ReflectionProbe>("ReflectionProbe", ReadReflectionProbe);
    if (!registry.Has("Animator")) registry.Register<platform::engine::Animator>("Animator");
    if (!registry.Has("SpriteRenderer")) registry.Register<platform::engine::SpriteRenderer>("SpriteRenderer");
}

// The engine parts the effects work on, unless another library made them copyable first.
template <class T>
void CopyUnlessRegistered(platform::engine::ObjectCopy::FieldCopier<T> copy) {
    if (!platform::engine::ObjectCopy::IsRegistered(typeid(T))) platform::engine::ObjectCopy::Register<T>(std::move(copy));
}

void RegisterEngineRendererCopies() {
    using namespace platform::engine;
    CopyUnlessRegistered<SkinnedMeshRenderer>([](const SkinnedMeshRenderer& from, SkinnedMeshRenderer& to) {
        to.sharedMesh = from.sharedMesh;
        to.SetSharedMaterials(from.sharedMaterials());
    });
    CopyUnlessRegistered<MeshRenderer>(
        [](const MeshRenderer& from, MeshRenderer& to) { to.sharedMaterial = from.sharedMaterial; });
    CopyUnlessRegistered<MeshFilter>([](const MeshFilter& from, MeshFilter& to) { to.sharedMesh = from.sharedMesh; });
    CopyUnlessRegistered<SpriteRenderer>([](const SpriteRenderer& from, SpriteRenderer& to) {
        to.SetColor(from.color());
        to.SetSize(from.size());
        to.sprite = from.sprite;
        to.SetSharedMaterial(from.sharedMaterial());
    });
    CopyUnlessRegistered<ParticleSystem>([](const ParticleSystem& from, ParticleSystem& to) { to.main = from.main; });
    CopyUnlessRegistered<ParticleSystemRenderer>(
        [](const ParticleSystemRenderer& from, ParticleSystemRenderer& to) { to.sharedMaterial = from.sharedMaterial; });
    CopyUnlessRegistered<ReflectionProbe>([](const ReflectionProbe& from, ReflectionProbe& to) {
        to.mode = from.mode;
        to.bakedTexture = from.bakedTexture;
    });
    CopyUnlessRegistered<Animator>([](const Animator& from, Animator& to) {
        to.SetUpdateMode(from.updateMode());
        to.SetSpeed(from.speed());
        to.SetRuntimeAnimatorController(from.runtimeAnimatorController());
    });
    CopyUnlessRegistered<BoxCollider>([](const BoxCollider& from, BoxCollider& to) {
        to.center = from.center;
        to.size = from.size;
    });
}

// Copies of template instances keep the edited fields; references into the copied tree follow
// the copy.
void RegisterCopies() {
    using platform::engine::ObjectCopy;
    using platform::engine::ObjectCopyMap;
    const auto copyMaterial = [](const ChangeMaterial_BaseComponent& from, ChangeMaterial_BaseComponent& to) {
        to.mMaterial = from.mMaterial;
    };
    RegisterEngineRendererCopies();
    ObjectCopy::Register<ChangeMaterial_BaseComponent>(copyMaterial);
    ObjectCopy::Register<ChangeMaterial_DeadComponent>(
        [copyMaterial](const ChangeMaterial_DeadComponent& from, ChangeMaterial_DeadComponent& to) { copyMaterial(from, to); });
    ObjectCopy::Register<ChangeMaterial_PetrifyComponent>(
        [copyMaterial](const ChangeMaterial_PetrifyComponent& from, ChangeMaterial_PetrifyComponent& to) { copyMaterial(from, to); });
    ObjectCopy::Register<ChangeModelColorComponent>(
        {}, [](const ChangeModelColorComponent& from, ChangeModelColorComponent& to, const ObjectCopyMap& map) {
            to.mModelGameObject = map.Map(from.mModelGameObject);
        });
    ObjectCopy::Register<ChangeModelFresnelColorComponent>();
    ObjectCopy::Register<ModelManager>(
        [](const ModelManager& from, ModelManager& to) { to.ShadowPositionOffset = from.ShadowPositionOffset; },
        [](const ModelManager& from, ModelManager& to, const ObjectCopyMap& map) {
            for (const auto& effect : from.SetEffectMats) to.SetEffectMats.emplace_back(map.Map(effect));
        });
    ObjectCopy::Register<SpriteMaterialSwitch>(
        [](const SpriteMaterialSwitch& from, SpriteMaterialSwitch& to) {
            to.isEnableClick = from.isEnableClick;
            to.normalMaterial = from.normalMaterial;
            to.switchMaterial = from.switchMaterial;
        },
        [](const SpriteMaterialSwitch& from, SpriteMaterialSwitch& to, const ObjectCopyMap& map) {
            to.boxCollider = map.Map(from.boxCollider);
        });
    ObjectCopy::Register<SpriteRendererFilled>();
    ObjectCopy::Register<InstancedSpriteRenderer>([](const InstancedSpriteRenderer& from, InstancedSpriteRenderer& to) {
        to.quadMesh = from.quadMesh;
        to.SpriteInstancedMat = from.SpriteInstancedMat;
    });
    ObjectCopy::Register<FaceToCamera>(
        {}, [](const FaceToCamera& from, FaceToCamera& to, const ObjectCopyMap& map) { to.mCamera = map.Map(from.mCamera); });
    ObjectCopy::Register<Core::Utils::Extension::MeshRendererExtend>();
    ObjectCopy::Register<SettingMaterialLightmapData>(
        [](const SettingMaterialLightmapData& from, SettingMaterialLightmapData& to) { to.m_LightMaps = from.m_LightMaps; },
        [](const SettingMaterialLightmapData& from, SettingMaterialLightmapData& to, const ObjectCopyMap& map) {
            if (!from.m_RendererInfo) return;
            std::vector<SettingMaterialLightmapData::RendererInfo> infos;
            for (const auto& info : *from.m_RendererInfo) infos.push_back({map.Map(info.renderer), info.lightmapData});
            to.m_RendererInfo = std::move(infos);
        });
    ObjectCopy::Register<Core::Utils::Lightmap::BakeReflectionProbe>(
        [](const auto& from, auto& to) { to.bakeTex = from.bakeTex; });
    ObjectCopy::Register<EnableCameraDepth>([](const EnableCameraDepth& from, EnableCameraDepth& to) {
        to.depth = from.depth;
        to.depthNormal = from.depthNormal;
    });
    ObjectCopy::Register<CameraMatch>([](const CameraMatch& from, CameraMatch& to) {
        to.height = from.height;
        to.width = from.width;
    });
    ObjectCopy::Register<GRB::TA::LightAddtiveComponent>(
        [](const GRB::TA::LightAddtiveComponent& from, GRB::TA::LightAddtiveComponent& to) {
            to.CharacterMainLightColor = from.CharacterMainLightColor;
            to.CharacterEnvLightTint = from.CharacterEnvLightTint;
            to.CharacterViewLightColor = from.CharacterViewLightColor;
            to.CharacterRimColor = from.CharacterRimColor;
            to.CharacterAddDiffuseColor = from.CharacterAddDiffuseColor;
            to.CharacterAddSpecColor = from.CharacterAddSpecColor;
        });
    using Fog = Fogs::ExponentialHeightFog::ExponentialHeightFog;
    ObjectCopy::Register<Fog>([](const Fog& from, Fog& to) {
        to.fogColor = from.fogColor;
        to.fogHeight = from.fogHeight;
        to.fogDensity = from.fogDensity;
        to.fogFalloff = from.fogFalloff;
        to.fogStartDis = from.fogStartDis;
        to.fogInscatteringExp = from.fogInscatteringExp;
        to.fogGradientDis = from.fogGradientDis;
    });
}

}  // namespace

void PresentationComponentTypes::Register() {
    RegisterCopies();
    RegisterEngineRenderers();
    auto& registry = ComponentRegistry::Instance();
    Add<ChangeMaterial_BaseComponent>("ChangeMaterial_BaseComponent", ReadChangeMaterial);
    Add<ChangeMaterial_DeadComponent>("ChangeMaterial_DeadComponent", ReadDead);
    Add<ChangeMaterial_PetrifyComponent>("ChangeMaterial_PetrifyComponent", ReadPetrify);
    Add<ChangeModelColorComponent>("ChangeModelColorComponent", ReadModelColor);
    registry.Register<ChangeModelFresnelColorComponent>("ChangeModelFresnelColorComponent");
    Add<ModelManager>("ModelManager", ReadModelManager);
    Add<SpriteMaterialSwitch>("SpriteMaterialSwitch", ReadSpriteSwitch);
    registry.Register<SpriteRendererFilled>("SpriteRendererFilled");
    Add<InstancedSpriteRenderer>("InstancedSpriteRenderer", ReadInstancedSprite);
    Add<FaceToCamera>("FaceToCamera", ReadFaceToCamera);
    registry.Register<Core::Utils::Extension::MeshRendererExtend>("Core.Utils.Extension.MeshRendererExtend");
    Add<SettingMaterialLightmapData>("SettingMaterialLightmapData", ReadLightmapData);
    Add<Core::Utils::Lightmap::BakeReflectionProbe>("Core.Utils.Lightmap.BakeReflectionProbe", ReadBakeProbe);
    Add<EnableCameraDepth>("EnableCameraDepth", ReadCameraDepth);
    Add<CameraMatch>("CameraMatch", ReadCameraMatch);
    Add<GRB::TA::LightAddtiveComponent>("GRB.TA.LightAddtiveComponent", ReadLightAddtive);
    Add<Fogs::ExponentialHeightFog::ExponentialHeightFog>("Fogs.ExponentialHeightFog.ExponentialHeightFog", ReadHeightFog);
    Add<ChainLightning>("ChainLightning", ReadChainLightning);
}
