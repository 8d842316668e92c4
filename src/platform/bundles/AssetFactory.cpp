/*
 * Turns a bundle entry's bytes into an engine object, and works out from a file name, and for one
 * extension its content, which kind the bytes have. Create keeps text and raw bytes as they are,
 * hands data assets to the registry, and parses the rest as JSON for FromJson to fill an object
 * from. FromJson reports bad content by throwing; Create catches that and returns null with a
 * message, so broken JSON and a missing field reach the caller the same way.
 */
#include "platform/bundles/AssetFactory.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/bundles/AssetTypes.h"
#include "platform/bundles/DataAssetRegistry.h"
#include "platform/engine/io/BoundedJson.h"

namespace platform::bundles {

using nlohmann::json;

namespace {
// Required fields are read with at(), which throws when the key is absent; optional ones with
// value(), which falls back to a default but still throws when the key is there with a wrong type.
// A sprite of {"width": 64} thus becomes 64 by 0 with an empty atlas name. A kind without a case
// gives null, not an exception.
std::shared_ptr<engine::AssetObject> FromJson(const std::string& name, AssetKind kind, const json& j) {
    switch (kind) {
        case AssetKind::LoadList: {
            auto a = std::make_shared<LoadListAsset>(name);
            a->assetNames = j.at("assetNames").get<std::vector<std::string>>();
            return a;
        }
        case AssetKind::Sprite: {
            auto a = std::make_shared<Sprite>(name);
            a->width = j.value("width", 0);
            a->height = j.value("height", 0);
            a->atlas = j.value("atlas", std::string());
            return a;
        }
        case AssetKind::SpriteAtlas: {
            auto a = std::make_shared<SpriteAtlas>(name);
            for (const json& s : j.at("sprites")) {
                auto sprite = std::make_shared<Sprite>(s.at("name").get<std::string>());
                sprite->width = s.value("width", 0);
                sprite->height = s.value("height", 0);
                // The atlas name comes from the asset being built, not from the JSON, so each
                // sprite points back to the atlas that holds it.
                sprite->atlas = name;
                a->sprites[sprite->name()] = sprite;
            }
            return a;
        }
        case AssetKind::RenderTexture: {
            auto a = std::make_shared<RenderTexture>(name);
            a->width = j.value("width", 0);
            a->height = j.value("height", 0);
            a->depth = j.value("depth", 0);
            return a;
        }
        case AssetKind::Template: {
            auto tree = engine::Template::FromJson(j, name);
            // Thrown rather than returned as null, which Create would report as an unreadable kind
            // instead of bad content.
            if (!tree) throw std::runtime_error("not an object tree");
            return std::make_shared<TemplateAsset>(name, std::move(tree));
        }
        case AssetKind::AudioClip: {
            auto a = std::make_shared<AudioClip>(name);
            a->length = j.at("length").get<float>();
            a->frequency = j.value("frequency", 44100);
            a->channels = j.value("channels", 2);
            return a;
        }
        case AssetKind::Font: {
            auto a = std::make_shared<Font>(name);
            a->fontName = j.value("fontName", name);
            a->fontSize = j.value("fontSize", 0);
            return a;
        }
        case AssetKind::Material: {
            auto a = std::make_shared<Material>(name);
            a->shader = j.value("shader", std::string());
            if (j.contains("floats")) a->floats = j.at("floats").get<std::map<std::string, float>>();
            return a;
        }
        case AssetKind::SpriteAsset: {
            auto a = std::make_shared<RichTextSpriteAsset>(name);
            a->spriteNames = j.at("spriteNames").get<std::vector<std::string>>();
            return a;
        }
        case AssetKind::Scene: {
            const json& roots = j.at("objects");
            // Only the outer shape is checked here; the elements go on to SceneAsset as JSON.
            if (!roots.is_array()) throw std::runtime_error("scene objects is not an array");
            return std::make_shared<SceneAsset>(name, AssetFactory::SceneNameOf(name), roots);
        }
        default: return nullptr;
    }
}
}  // namespace

std::shared_ptr<engine::AssetObject> AssetFactory::Create(const std::string& assetName, AssetKind kind,
                                                          std::string bytes, std::string* error) {
    // Text and raw bytes are moved in unparsed, so an empty or malformed file still gives an
    // asset.
    if (kind == AssetKind::Text) return std::make_shared<engine::TextAsset>(assetName, std::move(bytes));
    if (kind == AssetKind::Raw) return std::make_shared<RawAsset>(assetName, std::move(bytes));
    if (kind == AssetKind::DataAsset) {
        // TryParse marks bad JSON as discarded instead of throwing, which matters because this
        // branch lies outside the try below.
        auto document = engine::BoundedJson::TryParse(bytes);
        if (document.is_discarded()) {
            if (error) *error = "asset " + assetName + " is not a valid dataasset: not JSON";
            return nullptr;
        }
        return DataAssetRegistry::Instance().Create(assetName, document, error);
    }
    try {
        auto obj = FromJson(assetName, kind, engine::BoundedJson::Parse(bytes));
        // Null without an exception means that FromJson has no case for the kind.
        if (!obj && error) *error = "asset kind not readable: " + assetName;
        return obj;
    } catch (const std::exception& e) {
        if (error) *error = "asset " + assetName + " is not a valid " + AssetKindName(kind) + ": " + e.what();
        return nullptr;
    }
}

AssetKind AssetFactory::KindFromFileName(const std::string& fileName) {
    static const std::map<std::string, AssetKind> byExtension = {{".txt", AssetKind::Text},
                                                                 {".json", AssetKind::Text},
                                                                 {".lua", AssetKind::Text},
                                                                 {".proto", AssetKind::Text},
                                                                 {".bytes", AssetKind::Text},
                                                                 {".xml", AssetKind::Text},
                                                                 {".csv", AssetKind::Text},
                                                                 {".asset", AssetKind::LoadList},
                                                                 {".sprite", AssetKind::Sprite},
                                                                 {".spriteatlas", AssetKind::SpriteAtlas},
                                                                 {".rendertexture", AssetKind::RenderTexture},
                                                                 {".prefab", AssetKind::Template},
                                                                 {".audio", AssetKind::AudioClip},
                                                                 {".font", AssetKind::Font},
                                                                 {".mat", AssetKind::Material},
                                                                 {".spriteasset", AssetKind::SpriteAsset},
                                                                 {".scene", AssetKind::Scene}};
    // A dot counts only in the last path part: in "dir.v2/readme" the dot at 3 lies before the
    // slash at 6, so the file has no extension and is Raw. The lookup is case-sensitive, so ".TXT"
    // is Raw too.
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return AssetKind::Raw;
    auto it = byExtension.find(fileName.substr(dot));
    return it == byExtension.end() ? AssetKind::Raw : it->second;
}

AssetKind AssetFactory::KindOf(const std::string& fileName, const std::string& bytes) {
    const AssetKind byName = KindFromFileName(fileName);
    if (byName != AssetKind::LoadList) return byName;
    // ".asset" holds a load list or a data asset; the data asset names its type.
    auto document = json::parse(bytes, nullptr, false);
    // Content that does not parse stays a load list, so the error shows up only when Create reads
    // it.
    return !document.is_discarded() && DataAssetRegistry::IsDataAsset(document) ? AssetKind::DataAsset : byName;
}

std::string AssetFactory::SceneNameOf(const std::string& assetName) {
    const auto slash = assetName.find_last_of('/');
    std::string last = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
    // Cuts at the first dot, while KindFromFileName looks at the last; without a dot, find gives
    // npos and substr keeps the whole name.
    return last.substr(0, last.find('.'));
}

}  // namespace platform::bundles
