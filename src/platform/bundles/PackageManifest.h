#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::bundles {

// What a manifest says about one bundle file.
struct BundleInfo {
    std::string bundleName;
    std::string fileName;  // carries the content hash
    int64_t fileSize = 0;
    std::string sha256;
    bool encrypted = false;
    std::vector<std::string> tags;
    std::vector<std::string> dependencies;  // bundle names
    bool HasTag(const std::string& tag) const;
};

// Asset kinds a bundle entry can hold.
enum class AssetKind {
    Text,
    LoadList,
    Sprite,
    SpriteAtlas,
    RenderTexture,
    Template,
    AudioClip,
    Font,
    Material,
    SpriteAsset,
    Scene,
    Raw,
    DataAsset
};
const char* AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(const std::string& name);

struct AssetInfo {
    std::string assetName;
    std::string bundleName;
    AssetKind kind = AssetKind::Raw;
};

// The JSON manifest of one package version (format in FORMAT.md).
class PackageManifest {
public:
    // Parses and validates a manifest text; on failure answers nothing and sets `error`.
    static std::optional<PackageManifest> Parse(const std::string& text, std::string* error = nullptr);
    std::string ToJson() const;

    std::string packageName;
    std::string packageVersion;
    std::vector<BundleInfo> bundles;
    std::vector<AssetInfo> assets;

    const BundleInfo* FindBundle(const std::string& bundleName) const;
    const AssetInfo* FindAsset(const std::string& assetName) const;
    // The named bundles and everything they depend on, each once, every bundle after its
    // dependencies. Iterative: a chain of any depth walks in constant stack.
    std::vector<const BundleInfo*> DependencyChain(const std::vector<std::string>& bundleNames) const;
    // Index rebuilt after the vectors change.
    void Reindex();

    static std::string ManifestFileName(const std::string& package, const std::string& version);
    static std::string VersionFileName(const std::string& package);

private:
    std::map<std::string, size_t> bundleIndex_;
    std::map<std::string, size_t> assetIndex_;
};

}  // namespace platform::bundles
