/*
 * Makes the asset-loading components available to templates and adds the matching script bindings.
 * The panel and the scene loader register themselves, while the image loaders and the release
 * component share one helper, since all three have an asset name and an asset category. That
 * helper installs hooks that check both values and raise a template error on a bad one.
 */
#include "ui/assets/UIAssetComponentTypes.h"

#include <nlohmann/json.hpp>

#include "assets/SceneAssetLoader.h"
#include "assets/SceneManager_lua.h"
#include "assets/SpriteAtlasExtention_lua.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/script/ScriptEnv.h"
#include "ui/assets/UIAssetLoader_Image.h"
#include "ui/assets/UIAssetLoader_RawImage.h"
#include "ui/assets/UIAssetLoader_lua.h"
#include "ui/assets/UIAssetRelease.h"
#include "ui/panels/PreLoginPanel.h"

namespace {

using nlohmann::json;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

// Accepts a category as a number or as its name. Both forms take Material as the upper bound, so a
// category placed after it in the enum is refused until the bound is moved.
KDV::Asset::AssetType ReadAssetType(const json& v) {
    // Only whole JSON numbers count: 2 passes if it is in range, while 2.0 is a float to the JSON
    // library and ends in the error below.
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        if (i >= 0 && i <= static_cast<int>(KDV::Asset::AssetType::Material))
            return static_cast<KDV::Asset::AssetType>(i);
    } else if (v.is_string()) {
        // The name must equal AssetTypeName's text exactly, including case.
        for (int i = 0; i <= static_cast<int>(KDV::Asset::AssetType::Material); ++i)
            if (v.get<std::string>() == KDV::Asset::AssetTypeName(static_cast<KDV::Asset::AssetType>(i)))
                return static_cast<KDV::Asset::AssetType>(i);
    }
    // Reached by numbers out of range, unknown names and other JSON kinds such as null or true;
    // the value is dumped into the message so that the author of the template can find it.
    throw TemplateError("field assetType has an unknown value: " + v.dump());
}

// The name must be text; the category is numbered or named.
template <class T>
void RegisterNamed(const char* name) {
    typename platform::engine::FieldList<T>::Hooks hooks;
    hooks
        .Read("assetName",
              [](T& c, const json& v, TemplateContext&) {
                  // Checked by hand so that a wrong kind raises a TemplateError naming the field,
                  // and not the JSON library's own type error.
                  if (!v.is_string()) throw TemplateError("field assetName is not a string");
                  c.assetName = v.template get<std::string>();
              })
        .Read("assetType", [](T& c, const json& v, TemplateContext&) { c.assetType = ReadAssetType(v); });
    // The hooks are moved into the registration, so they cannot be used after this line.
    platform::engine::FieldList<T>::Register(name, {.hooks = std::move(hooks), .options = {}});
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
    // The guard covers the script bindings alone: they are added on the first call, while the
    // template registrations above run on each call.
    static const bool bound = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)bound;
}
