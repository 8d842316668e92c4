/*
 * Turns a source folder with a build file into two output folders: "server" with every bundle and
 * "buildin" with those marked to ship inside the app. Build reads the bundle specs, assigns source
 * files to them, then packs each one into a zip and writes it under a name that contains its
 * digest. The manifest is gathered along the way and written to both folders after the bundles.
 * File order and archive times are fixed, because any changed byte would change a bundle's digest
 * and name. The steps pass their results on through specs_, manifest_ and buildinFiles_.
 */
#include "PackageBuilder.h"
#include "platform/engine/io/FileText.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <zip.h>
#include <nlohmann/json.hpp>

#include "platform/bundles/AssetFactory.h"
#include "platform/bundles/FileDigest.h"
#include "platform/bundles/SafePath.h"
#include "platform/engine/io/ImageDecoder.h"
#include "platform/engine/io/JpegCodec.h"
#include "platform/engine/io/ScriptCipher.h"

namespace fs = std::filesystem;
using platform::bundles::AssetFactory;
using platform::bundles::AssetInfo;
using platform::bundles::AssetKind;
using platform::bundles::BundleInfo;
using platform::bundles::FileDigest;
using platform::bundles::PackageManifest;
using platform::bundles::SafePath;

namespace {
constexpr const char* kBuildFile = "build.json";
constexpr const char* kBuildinList = "BuildinFilesList.bytes";
// The size of a SHA-256 digest in raw bytes; as hex it is 64 characters.
constexpr size_t kEncryptedHeader = 32;

std::optional<std::string> ReadFile(const fs::path& file) { return platform::engine::ReadFileText(file); }

bool WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, and the flush brings out errors
    // still held in the buffer, so this one result covers all three.
    return static_cast<bool>(out.flush());
}

// A plain text comparison, not one by path parts: "ui" also matches "ui2/a.png", while "ui/" does
// not. An empty prefix matches every name.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A zip archive of the given entries, in memory, with fixed times so builds repeat exactly.
std::optional<std::string> ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                                      std::string* error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target) return std::nullopt;
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    if (!archive) {
        zip_source_free(target);
        if (error) *error = zip_error_strerror(&zerr);
        return std::nullopt;
    }
    // zip_close and zip_discard give up the archive's own reference to the target. This extra one
    // keeps the buffer alive so the finished bytes can be read back, and each later exit must
    // release it.
    zip_source_keep(target);
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 means libzip does not take over the memory. It reads the bytes only
        // in zip_close, so the entries must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = src ? zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive owns the source only once the add has succeeded; after a failure it must
            // be freed here.
            if (src) zip_source_free(src);
            if (error) *error = "cannot add " + name + ": " + zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(target);
            return std::nullopt;
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
    }
    if (zip_close(archive) != 0) {
        if (error) *error = std::string("cannot write archive: ") + zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(target);
        return std::nullopt;
    }
    std::string out;
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        out.resize(st.size);
        const zip_int64_t got = zip_source_read(target, out.data(), st.size);
        zip_source_close(target);
        // A short read is treated like a failed one: out is emptied, and the check below reports
        // the error.
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) out.clear();
    }
    zip_source_free(target);
    if (out.empty() && error) *error = "cannot read the archive back";
    if (out.empty()) return std::nullopt;
    return out;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsPng(const std::string& name) { return EndsWith(name, ".png"); }
// The endings are case-sensitive, so "a.PNG" does not count as a picture.
bool IsPicture(const std::string& name) { return IsPng(name) || EndsWith(name, ".jpg") || EndsWith(name, ".jpeg"); }

// A picture packed as a sprite: its size, read by decoding it whole, so a damaged picture
// stops the build rather than a load on the phone.
std::optional<std::string> SpriteRecord(const std::string& name, const std::string& bytes, std::string* error) {
    std::string why;
    int width = 0;
    int height = 0;
    if (IsPng(name)) {
        if (auto texture = platform::engine::ImageDecoder::DecodePng(bytes, name, &why)) {
            width = texture->width();
            height = texture->height();
        }
    } else if (auto texture =
                   platform::engine::JpegCodec::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &why)) {
        width = texture->width();
        height = texture->height();
    }
    // The sizes stay 0 when decoding fails, so this one check covers a failed decode and a picture
    // without area.
    if (width <= 0 || height <= 0) {
        *error = "sprite picture " + name + " cannot be read: " + why;
        return std::nullopt;
    }
    return nlohmann::json{{"width", width}, {"height", height}, {"atlas", ""}}.dump();
}

// Two hex digits make one byte: "1fa0" becomes 1F A0. A single digit left at the end is ignored,
// and a pair that does not start with a hex digit makes stoi throw.
std::string HexToBytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
}  // namespace

PackageBuilder::PackageBuilder(fs::path sourceDir, fs::path outDir, std::string scriptKey)
    : sourceDir_(std::move(sourceDir)), outDir_(std::move(outDir)), scriptKey_(std::move(scriptKey)) {}

// Stops at the first step that fails. error must point to a string, as the steps write to it
// without a check. The steps append to the members without clearing them, so use a new builder for
// each build.
bool PackageBuilder::Build(std::string* error) {
    return ReadBuildFile(error) && CollectFiles(error) && WriteOutputs(error);
}

bool PackageBuilder::ReadBuildFile(std::string* error) {
    const auto text = ReadFile(sourceDir_ / kBuildFile);
    if (!text) {
        *error = std::string("no ") + kBuildFile + " in the source folder";
        return false;
    }
    try {
        const auto j = nlohmann::json::parse(*text);
        // Keys read with at() are required, and a missing one throws into the handler below. Those
        // read with value() are optional, but a wrong type there throws too.
        manifest_.packageName = j.at("package").get<std::string>();
        manifest_.packageVersion = j.at("version").get<std::string>();
        encryptPrefixes_ = j.value("encrypt", std::vector<std::string>{});
        spritePrefixes_ = j.value("sprites", std::vector<std::string>{});
        resourcesFolder_ = j.value("resources", std::string());
        for (const auto& b : j.at("bundles")) {
            BundleSpec spec;
            spec.name = b.at("name").get<std::string>();
            spec.include = b.at("include").get<std::vector<std::string>>();
            spec.encrypted = b.value("encrypted", false);
            // Bundles are built in unless the build file says otherwise, while encryption has to
            // be asked for.
            spec.buildin = b.value("buildin", true);
            spec.tags = b.value("tags", std::vector<std::string>{});
            spec.dependencies = b.value("dependencies", std::vector<std::string>{});
            specs_.push_back(std::move(spec));
        }
    } catch (const std::exception& e) {
        *error = std::string("build file unreadable: ") + e.what();
        return false;
    }
    // Both values become parts of output file names. The slash is tested separately because
    // CollectFiles uses the same IsSafeName for asset names, which may contain folders.
    if (!SafePath::IsSafeName(manifest_.packageName + "_" + manifest_.packageVersion) ||
        (manifest_.packageName + manifest_.packageVersion).find('/') != std::string::npos) {
        *error = "package name or version not usable as a file name";
        return false;
    }
    return true;
}

bool PackageBuilder::CollectFiles(std::string* error) {
    std::vector<std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir_)) {
        if (!entry.is_regular_file()) continue;
        // Relative names with forward slashes on every platform, so the prefixes in the build file
        // match everywhere.
        const std::string rel = fs::relative(entry.path(), sourceDir_).generic_string();
        if (rel == kBuildFile || rel == "CMakeLists.txt") continue;
        // The added slash limits this to the folder itself: with "res", "res/a.txt" is skipped but
        // "res2/a.txt" is not. WriteOutputs copies this folder unpacked.
        if (!resourcesFolder_.empty() && StartsWith(rel, resourcesFolder_ + "/")) continue;
        all.push_back(rel);
    }
    // Directory iteration has no fixed order. Sorting fixes the entry order in the archives, and
    // with it their digests.
    std::sort(all.begin(), all.end());
    for (const auto& rel : all) {
        // The first bundle in build file order with a matching prefix takes the file, so no file
        // is packed twice. If "ui/" is listed before "ui/icons/", the first bundle also gets
        // "ui/icons/a.png", so narrower prefixes must come first.
        auto spec = std::find_if(specs_.begin(), specs_.end(), [&](const BundleSpec& s) {
            return std::any_of(s.include.begin(), s.include.end(),
                               [&](const std::string& p) { return StartsWith(rel, p); });
        });
        if (spec == specs_.end()) continue;  // not part of any bundle
        if (!SafePath::IsSafeName(rel)) {
            *error = "unusable asset name: " + rel;
            return false;
        }
        spec->files.push_back(rel);
    }
    return true;
}

// Decides for a single file, by its path. It is independent of a bundle's encrypted flag, which
// only adds a header in WriteBundle.
bool PackageBuilder::NeedsEncryption(const std::string& relative) const {
    return std::any_of(encryptPrefixes_.begin(), encryptPrefixes_.end(),
                       [&](const std::string& p) { return StartsWith(relative, p); });
}

bool PackageBuilder::IsSprite(const std::string& relative) const {
    return IsPicture(relative) && std::any_of(spritePrefixes_.begin(), spritePrefixes_.end(),
                                              [&](const std::string& p) { return StartsWith(relative, p); });
}

bool PackageBuilder::WriteBundle(const BundleSpec& spec, std::string* error) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& rel : spec.files) {
        auto bytes = ReadFile(sourceDir_ / rel);
        if (!bytes) {
            *error = "cannot read " + rel;
            return false;
        }
        // Worked out from the plain bytes, before encryption can change them.
        AssetKind kind = AssetFactory::KindOf(rel, *bytes);
        if (NeedsEncryption(rel)) {
            // The key is used only here, so a key of the wrong length stops the build only if some
            // packed file matches an encrypt prefix.
            auto sealed = platform::engine::ScriptCipher::Encrypt(*bytes, scriptKey_);
            if (!sealed) {
                *error = "the script key setting is not 32 bytes";
                return false;
            }
            bytes = std::move(sealed);
        }
        if (IsSprite(rel)) {
            auto record = SpriteRecord(rel, *bytes, error);
            if (!record) return false;
            // The archive entry keeps the picture's name but holds the small JSON record instead
            // of the picture bytes.
            bytes = std::move(record);
            kind = AssetKind::Sprite;
        }
        entries.emplace_back(rel, std::move(*bytes));
        manifest_.assets.push_back(AssetInfo{rel, spec.name, kind});
    }
    auto archive = ZipEntries(entries, error);
    if (!archive) return false;
    // An encrypted bundle starts after a 32-byte header (the archive's own digest).
    std::string file = spec.encrypted ? HexToBytes(FileDigest::Sha256Hex(*archive)) + *archive : *archive;
    // Makes sure the header came out at exactly 32 bytes: an archive of 1000 bytes must give a
    // file of 1032.
    if (spec.encrypted && file.size() != archive->size() + kEncryptedHeader) {
        *error = "header of " + spec.name + " has the wrong size";
        return false;
    }
    BundleInfo info;
    info.bundleName = spec.name;
    // Taken over the finished file, header included, so for an encrypted bundle it differs from
    // the digest stored in the header.
    info.sha256 = FileDigest::Sha256Hex(file);
    // The first 16 hex digits go into the name, so changed content gets a new file name and
    // unchanged content keeps its old one.
    info.fileName = spec.name + "_" + info.sha256.substr(0, 16) + ".bundle";
    info.fileSize = static_cast<int64_t>(file.size());
    info.encrypted = spec.encrypted;
    info.tags = spec.tags;
    info.dependencies = spec.dependencies;
    if (!WriteFile(outDir_ / "server" / info.fileName, file) ||
        (spec.buildin && !WriteFile(outDir_ / "buildin" / info.fileName, file))) {
        *error = "cannot write " + info.fileName;
        return false;
    }
    // Must come before info is moved into the manifest below. Both lists get the bundle only after
    // its files were written.
    if (spec.buildin) buildinFiles_.push_back(info.fileName);
    manifest_.bundles.push_back(std::move(info));
    return true;
}

bool PackageBuilder::WriteOutputs(std::string* error) {
    std::error_code ec;
    // Old output goes first: bundle names change with their content, so earlier bundles would
    // otherwise pile up beside the new ones. With ec given, these calls report errors there
    // instead of throwing.
    fs::remove_all(outDir_ / "server", ec);
    fs::remove_all(outDir_ / "buildin", ec);
    for (const auto& spec : specs_)
        if (!WriteBundle(spec, error)) return false;
    manifest_.Reindex();
    std::string why;
    // Parses the manifest back from its own JSON, so one the parser rejects stops the build before
    // any manifest is written.
    if (!PackageManifest::Parse(manifest_.ToJson(), &why)) {
        *error = "manifest does not check: " + why;
        return false;
    }
    const std::string manifestName = PackageManifest::ManifestFileName(manifest_.packageName, manifest_.packageVersion);
    const std::string versionName = PackageManifest::VersionFileName(manifest_.packageName);
    std::string list;
    for (const auto& f : buildinFiles_) list += f + "\n";
    // Both folders get the same full manifest, so the one in "buildin" also names bundles that are
    // only in "server". The list written below tells which ones are really there.
    for (const char* side : {"server", "buildin"}) {
        if (!WriteFile(outDir_ / side / manifestName, manifest_.ToJson()) ||
            !WriteFile(outDir_ / side / versionName, manifest_.packageVersion)) {
            *error = "cannot write the manifest";
            return false;
        }
    }
    if (!WriteFile(outDir_ / "buildin" / kBuildinList, list)) {
        *error = std::string("cannot write ") + kBuildinList;
        return false;
    }
    // A configured folder that does not exist is skipped without an error.
    if (!resourcesFolder_.empty() && fs::is_directory(sourceDir_ / resourcesFolder_)) {
        // Goes to the built-in side only. The copy needs "buildin" to exist, which the files
        // written above have ensured.
        fs::copy(sourceDir_ / resourcesFolder_, outDir_ / "buildin" / "Resources",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            *error = "cannot copy the built-in resources: " + ec.message();
            return false;
        }
    }
    return true;
}
