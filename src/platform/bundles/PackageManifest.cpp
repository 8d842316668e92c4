/*
 * Reads a package manifest from JSON, checks it as a whole, and answers lookups by name and in
 * dependency order. Parse reads the bundles and assets, builds the name indexes with Reindex, and
 * only then checks duplicates, references and cycles, since those checks use the indexes. A
 * failure at any step gives no manifest, only a reason. The indexes hold positions in the two
 * lists, so a change to a list needs a Reindex before the next lookup.
 */
#include "platform/bundles/PackageManifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/bundles/SafePath.h"
#include "platform/engine/io/BoundedJson.h"

namespace platform::bundles {

using nlohmann::json;

namespace {
// The position in this table is the numeric value of the AssetKind, in both directions, so the
// order must match the enum and a new kind needs its name at the same place.
constexpr const char* kKindNames[] = {"text",     "loadlist",  "sprite",   "spriteatlas", "rendertexture",
                                      "template", "audioclip", "font",     "material",    "spriteasset",
                                      "scene",    "raw",       "dataasset"};

// Upper-case digits are refused; FileDigest writes its digests in lower case.
bool IsHex64(const std::string& s) {
    return s.size() == 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A missing key gives an empty list. A value that is not an array, or an element that is not a
// string, throws, and Parse turns that into its error.
std::vector<std::string> StringList(const json& j, const char* key) {
    std::vector<std::string> out;
    if (!j.contains(key)) return out;
    const json& arr = j.at(key);
    if (!arr.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    for (const json& v : arr) out.push_back(v.get<std::string>());
    return out;
}

// A byte count: a whole JSON number from 0 up. A fraction, a number past 64 bits, or a
// written-out float past what a double holds exactly is refused, never rounded.
int64_t ReadSize(const json& value, const std::string& bundleName) {
    constexpr double kExactDoubles = 9007199254740992.0;  // 2^53
    bool whole = false;
    // Unsigned comes first because is_number_integer is true for unsigned values too, and one
    // above INT64_MAX would not fit the int64_t read there.
    if (value.is_number_unsigned()) whole = value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
    else if (value.is_number_integer()) whole = value.get<int64_t>() >= 0;
    else if (value.is_number_float()) {
        const double d = value.get<double>();
        // 1e3 passes as 1000, while 1.5 fails because its floor is 1. The upper bound also keeps
        // the cast to int64_t in range.
        whole = d >= 0 && d <= kExactDoubles && std::floor(d) == d;
        if (whole) return static_cast<int64_t>(d);
    }
    if (!whole) throw std::runtime_error("size of bundle " + bundleName + " is not a whole number of bytes in range");
    return value.get<int64_t>();
}

BundleInfo ReadBundle(const json& b) {
    BundleInfo info;
    info.bundleName = b.at("name").get<std::string>();
    info.fileName = b.at("file").get<std::string>();
    info.fileSize = ReadSize(b.at("size"), info.bundleName);
    info.sha256 = b.at("sha256").get<std::string>();
    // Optional, false when the key is absent; name, file, size and sha256 must be there, or at()
    // throws.
    info.encrypted = b.value("encrypted", false);
    info.tags = StringList(b, "tags");
    info.dependencies = StringList(b, "dependencies");
    if (info.bundleName.empty()) throw std::runtime_error("bundle without a name");
    // A bundle file name becomes a path in the built-in folder and the sandbox: one plain name.
    if (!SafePath::IsSafeName(info.fileName) || info.fileName.find('/') != std::string::npos)
        throw std::runtime_error("unsafe bundle file name: " + info.fileName);
    if (!IsHex64(info.sha256)) throw std::runtime_error("bad sha256 of bundle " + info.bundleName);
    return info;
}
// A bundle of a dependency cycle, if there is one (Kahn's order: what never becomes free of
// dependencies lies on or behind a cycle).
const BundleInfo* BundleInCycle(const PackageManifest& m) {
    // Every dependency name must already be known to resolve, since the position is computed from
    // FindBundle's pointer without a null check. Parse makes sure of that before it calls this.
    const size_t n = m.bundles.size();
    std::vector<size_t> pending(n, 0);
    std::vector<std::vector<size_t>> dependents(n);
    for (size_t i = 0; i < n; ++i)
        for (const auto& d : m.bundles[i].dependencies) {
            dependents[static_cast<size_t>(m.FindBundle(d) - m.bundles.data())].push_back(i);
            // A dependency listed twice is counted twice here and entered twice in dependents, so
            // the count still comes down to zero.
            ++pending[i];
        }
    std::vector<size_t> free;
    for (size_t i = 0; i < n; ++i)
        if (pending[i] == 0) free.push_back(i);
    // If A and B need each other and C needs A, no bundle starts free, so ordered stays 0 of 3.
    // With C needing only a free bundle D, D and then C are ordered, 2 of 4, and A or B is
    // reported.
    size_t ordered = 0;
    while (!free.empty()) {
        const size_t i = free.back();
        free.pop_back();
        ++ordered;
        for (size_t d : dependents[i])
            if (--pending[d] == 0) free.push_back(d);
    }
    if (ordered == n) return nullptr;
    // The first bundle left over is returned; it may only depend on a cycle without being part of
    // it.
    for (size_t i = 0; i < n; ++i)
        if (pending[i] > 0) return &m.bundles[i];
    return nullptr;
}
}  // namespace

bool BundleInfo::HasTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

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
    // Missing keys and wrong types throw from the json calls, and ReadBundle throws for bad
    // values; the catch below turns them all into the same kind of failure as fail().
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
            // The file name alone becomes the path on disk, so two bundles with one file name
            // would meet at the same place.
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
        // Reindex keeps the first entry of a name and skips later ones, so a repeated name shows
        // as an index smaller than its list.
        if (m.bundleIndex_.size() != m.bundles.size()) return fail("bundle named twice");
        if (m.assetIndex_.size() != m.assets.size()) return fail("asset named twice");
        for (const auto& a : m.assets)
            if (!m.FindBundle(a.bundleName)) return fail("asset " + a.assetName + " in unknown bundle " + a.bundleName);
        for (const auto& b : m.bundles)
            for (const auto& d : b.dependencies)
                if (!m.FindBundle(d)) return fail("bundle " + b.bundleName + " depends on unknown " + d);
        // Comes last because it relies on unique bundle names and on dependencies that all
        // resolve.
        if (const BundleInfo* looped = BundleInCycle(m))
            return fail("dependency cycle through bundle " + looped->bundleName);
        return m;
    } catch (const std::exception& e) {
        return fail(std::string("manifest unreadable: ") + e.what());
    }
}

// Writes the same keys that Parse reads, with the kind as its name, so the text can be parsed
// back. Nothing is checked here.
std::string PackageManifest::ToJson() const {
    json root;
    root["package"] = packageName;
    root["version"] = packageVersion;
    root["bundles"] = json::array();
    for (const auto& b : bundles)
        root["bundles"].push_back({{"name", b.bundleName},
                                   {"file", b.fileName},
                                   {"size", b.fileSize},
                                   {"sha256", b.sha256},
                                   {"encrypted", b.encrypted},
                                   {"tags", b.tags},
                                   {"dependencies", b.dependencies}});
    root["assets"] = json::array();
    for (const auto& a : assets)
        root["assets"].push_back({{"name", a.assetName}, {"bundle", a.bundleName}, {"kind", AssetKindName(a.kind)}});
    return root.dump(1);
}

// The pointer goes into the bundles list: it holds only as long as the manifest lives and that
// list is not changed.
const BundleInfo* PackageManifest::FindBundle(const std::string& bundleName) const {
    auto it = bundleIndex_.find(bundleName);
    return it == bundleIndex_.end() ? nullptr : &bundles[it->second];
}

const AssetInfo* PackageManifest::FindAsset(const std::string& assetName) const {
    auto it = assetIndex_.find(assetName);
    return it == assetIndex_.end() ? nullptr : &assets[it->second];
}

// Depth-first with its own stack instead of recursion, so a long chain cannot exhaust the call
// stack. A bundle is added after all its dependencies, and once only, even if several bundles need
// it. With A needing B and C, and B needing C, asking for A gives C, B, A. Unknown names are
// skipped.
std::vector<const BundleInfo*> PackageManifest::DependencyChain(const std::vector<std::string>& bundleNames) const {
    std::vector<const BundleInfo*> order;
    std::set<const BundleInfo*> seen;
    struct Visit {
        const BundleInfo* info;
        size_t next = 0;  // the next dependency to enter
    };
    std::vector<Visit> stack;
    auto enter = [&](const std::string& name) {
        const BundleInfo* info = FindBundle(name);
        // Marked as seen on entry, not when finished, so a bundle is never stacked twice and the
        // walk ends even on a cycle.
        if (info && seen.insert(info).second) stack.push_back({info});
    };
    for (const auto& name : bundleNames) {
        enter(name);
        while (!stack.empty()) {
            Visit& top = stack.back();
            if (top.next < top.info->dependencies.size()) {
                // The push inside enter can move the stack's storage and leave top dangling. So
                // next is advanced before the call, and the loop starts again to fetch top anew.
                enter(top.info->dependencies[top.next++]);
                continue;
            }
            order.push_back(top.info);
            stack.pop_back();
        }
    }
    return order;
}

// Positions are stored rather than pointers, so the indexes stay right when the manifest is copied
// or moved.
void PackageManifest::Reindex() {
    bundleIndex_.clear();
    assetIndex_.clear();
    for (size_t i = 0; i < bundles.size(); ++i) bundleIndex_.emplace(bundles[i].bundleName, i);
    for (size_t i = 0; i < assets.size(); ++i) assetIndex_.emplace(assets[i].assetName, i);
}

// Package "base" with version "12" gives "base_12.json". The version file below has no version in
// its name, so it can be asked for before the version is known.
std::string PackageManifest::ManifestFileName(const std::string& package, const std::string& version) {
    return package + "_" + version + ".json";
}

std::string PackageManifest::VersionFileName(const std::string& package) { return package + ".version"; }

}  // namespace platform::bundles
