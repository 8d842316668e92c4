#include "ui/assets/UIAssetComponentTypes.h"

#include <nlohmann/json.hpp>

#include "assets/SceneAssetLoader.h"
#include "assets/SceneManager_lua.h"
#include "assets/SpriteAtlasExtention_lua.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/script/ScriptEnv.h"
#include "ui/panels/PreLoginPanel.h"
#include "ui/assets/UIAssetLoader_Image.h"
#include "ui/assets/UIAssetLoader_RawImage.h"
#include "ui/assets/UIAssetLoader_lua.h"
#include "ui/assets/UIAssetRelease.h"

namespace {

using nlohmann::json;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

KDV::Asset::AssetType ReadAssetType(const json& v) {
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        if (i >= 0 && i <= static_cast<int>(KDV::Asset::AssetType::Material)) return static_cast<KDV::Asset::AssetType>(i);
    } else if (v.is_string()) {
        for (int i = 0; i <= static_cast<int>(KDV::Asset::AssetType::Material); ++i)
            if (v.get<std::string>() == KDV::Asset::AssetTypeName(static_cast<KDV::Asset::AssetType>(i)))
                return static_cast<KDV::Asset::AssetType>(i);
    }
    throw TemplateError("field assetType has an unknown value: " + v.dump());
}

template <class T>
void ReadNameAndType(T& c, const json& f) {
    if (!f.is_object()) return;
    if (f.contains("assetName")) {
        if (!f["assetName"].is_string()) throw TemplateError("field assetName is not a string");
        c.assetName = f["assetName"].template get<std::string>();
    }
    if (f.contains("assetType")) c.assetType = ReadAssetType(f["assetType"]);
}

template <class T>
void RegisterNamed(const char* name) {
    platform::engine::ComponentRegistry::Instance().Register<T>(
        name, std::function<void(T&, const json&, TemplateContext&)>(
                  [](T& c, const json& f, TemplateContext&) { ReadNameAndType(c, f); }));
}

void BindAll(platform::script::ScriptEnv& env) {
    KDV::Scene::BindSceneManager(env);
    KDV::Asset::BindSpriteAtlasExtention(env);
    KDV::Asset::BindUIAssetLoaders(env);
}

}  // namespace

void UIAssetComponentTypes::Register() {
    PreLoginPanel::RegisterTemplateType();
    KDV::Asset::SceneAssetLoader::RegisterTemplateType();
    RegisterNamed<KDV::Asset::UIAssetLoader_Image>("UIAssetLoader_Image");
    RegisterNamed<KDV::Asset::UIAssetLoader_RawImage>("UIAssetLoader_RawImage");
    RegisterNamed<KDV::Asset::UIAssetRelease>("UIAssetRelease");
    static const bool bound = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)bound;
}
