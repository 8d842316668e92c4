#include "platform/bundles/PackageManifest.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/bundles/SafePath.h"
#include "platform/engine/BoundedJson.h"

namespace platform::bundles {

using nlohmann::json;

namespace {
constexpr const char* kKindNames[] = {"text", "loadlist", "sprite", "spriteatlas", "rendertexture", "template",
                                      "audioclip", "font", "material", "spriteasset", "scene", "raw"};

bool IsHex64(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::vector<std::string> StringList(const json& j, const char* key) {
    std::vector<std::string> out;
    if (!j.contains(key)) return out;
    const json& arr = j.at(key);
    if (!arr.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    for (const json& v : arr) out.push_back(v.get<std::string>());
    return out;
}

BundleInfo ReadBundle(const json& b) {
    BundleInfo info;
    info.bundleName = b.at("name").get<std::string>();
    info.fileName = b.at("file").get<std::string>();
    info.fileSize = b.at("size").get<int64_t>();
    info.sha256 = b.at("sha256").get<std::string>();
    info.encrypted = b.value("encrypted", false);
    info.tags = StringList(b, "tags");
    info.dependencies = StringList(b, "dependencies");
    if (info.bundleName.empty()) throw std::runtime_error("bundle without a name");
    // A bundle file name becomes a path in the built-in folder and the sandbox: one plain name.
    if (!SafePath::IsSafeName(info.fileName) || info.fileName.find('/') != std::string::npos)
        throw std::runtime_error("unsafe bundle file name: " + info.fileName);
    if (info.fileSize < 0) throw std::runtime_error("negative size of bundle " + info.bundleName);
    if (!IsHex64(info.sha256)) throw std::runtime_error("bad sha256 of bundle " + info.bundleName);
    return info;
}
}  // namespace

bool BundleInfo::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

const char* AssetKindName(AssetKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<AssetKind> AssetKindFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
        if (name == kKindNames[i]) return static_cast<AssetKind>(i);
    return std::nullopt;
}

std::optional<PackageManifest> PackageManifest::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PackageManifest> {
        if (error) *error = why;
        return std::nullopt;
    };
    try {
        const json root = engine::BoundedJson::Parse(text);
        if (!root.is_object()) return fail("manifest is not an object");
        PackageManifest m;
        m.packageName = root.at("package").get<std::string>();
        m.packageVersion = root.at("version").get<std::string>();
        if (!root.at("bundles").is_array() || !root.at("assets").is_array()) return fail("bundles/assets not arrays");
        std::set<std::string> files;
        for (const json& b : root.at("bundles")) {
            m.bundles.push_back(ReadBundle(b));
            if (!files.insert(m.bundles.back().fileName).second)
                return fail("bundle file named twice: " + m.bundles.back().fileName);
        }
        for (const json& a : root.at("assets")) {
            AssetInfo info;
            info.assetName = a.at("name").get<std::string>();
            info.bundleName = a.at("bundle").get<std::string>();
            auto kind = AssetKindFromName(a.at("kind").get<std::string>());
            if (!kind) return fail("unknown asset kind of " + info.assetName);
            info.kind = *kind;
            if (!SafePath::IsSafeName(info.assetName)) return fail("unsafe asset name: " + info.assetName);
            m.assets.push_back(std::move(info));
        }
        m.Reindex();
        if (m.bundleIndex_.size() != m.bundles.size()) return fail("bundle named twice");
        if (m.assetIndex_.size() != m.assets.size()) return fail("asset named twice");
        for (const auto& a : m.assets)
            if (!m.FindBundle(a.bundleName)) return fail("asset " + a.assetName + " in unknown bundle " + a.bundleName);
        for (const auto& b : m.bundles)
            for (const auto& d : b.dependencies)
                if (!m.FindBundle(d)) return fail("bundle " + b.bundleName + " depends on unknown " + d);
        return m;
    } catch (const std::exception& e) {
        return fail(std::string("manifest unreadable: ") + e.what());
    }
}

std::string PackageManifest::ToJson() const {
    json root;
    root["package"] = packageName;
    root["version"] = packageVersion;
    root["bundles"] = json::array();
    for (const auto& b : bundles)
        root["bundles"].push_back({{"name", b.bundleName}, {"file", b.fileName}, {"size", b.fileSize},
                                   {"sha256", b.sha256}, {"encrypted", b.encrypted}, {"tags", b.tags},
                                   {"dependencies", b.dependencies}});
    root["assets"] = json::array();
    for (const auto& a : assets)
        root["assets"].push_back({{"name", a.assetName}, {"bundle", a.bundleName}, {"kind", AssetKindName(a.kind)}});
    return root.dump(1);
}

const BundleInfo* PackageManifest::FindBundle(const std::string& bundleName) const {
    auto it = bundleIndex_.find(bundleName);
    return it == bundleIndex_.end() ? nullptr : &bundles[it->second];
}

const AssetInfo* PackageManifest::FindAsset(const std::string& assetName) const {
    auto it = assetIndex_.find(assetName);
    return it == assetIndex_.end() ? nullptr : &assets[it->second];
}

void PackageManifest::Reindex() {
    bundleIndex_.clear();
    assetIndex_.clear();
    for (size_t i = 0; i < bundles.size(); ++i) bundleIndex_.emplace(bundles[i].bundleName, i);
    for (size_t i = 0; i < assets.size(); ++i) assetIndex_.emplace(assets[i].assetName, i);
}

std::string PackageManifest::ManifestFileName(const std::string& package, const std::string& version) {
    return package + "_" + version + ".json";
}

std::string PackageManifest::VersionFileName(const std::string& package) { return package + ".version"; }

}  // namespace platform::bundles
