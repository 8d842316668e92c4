#include "platform/bundles/SandboxCache.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/bundles/FileDigest.h"
#include "platform/bundles/SafePath.h"
#include "platform/engine/BoundedJson.h"

namespace platform::bundles {

namespace fs = std::filesystem;

SandboxCache::SandboxCache(fs::path sandboxRoot) : root_(fs::absolute(sandboxRoot).lexically_normal()) {}

std::optional<fs::path> SandboxCache::PathOf(const BundleInfo& info) const {
    if (info.fileName.find('/') != std::string::npos) return std::nullopt;
    return SafePath::Resolve(CacheFolder(), info.fileName);
}

fs::path SandboxCache::RecordPathOf(const fs::path& file) const { return fs::path(file.string() + ".verified"); }

bool SandboxCache::Admit(const fs::path& downloadedFile, const BundleInfo& info, std::string* error) {
    auto fail = [&](const std::string& why) {
        std::error_code ec;
        fs::remove(downloadedFile, ec);
        if (error) *error = why;
        return false;
    };
    const auto target = PathOf(info);
    if (!target) return fail("unsafe bundle file name: " + info.fileName);
    std::error_code ec;
    const auto size = fs::file_size(downloadedFile, ec);
    if (ec) return fail("downloaded file missing: " + info.fileName);
    if (static_cast<int64_t>(size) != info.fileSize)
        return fail("size mismatch of " + info.fileName + ": " + std::to_string(size) + " != " + std::to_string(info.fileSize));
    const auto hash = FileDigest::Sha256HexOfFile(downloadedFile);
    if (!hash || *hash != info.sha256) return fail("sha256 mismatch of " + info.fileName);
    fs::create_directories(target->parent_path(), ec);
    fs::remove(RecordPathOf(*target), ec);
    fs::rename(downloadedFile, *target, ec);
    if (ec) return fail("cannot move " + info.fileName + " into the cache: " + ec.message());
    const std::string record = nlohmann::json{{"size", info.fileSize}, {"sha256", info.sha256}}.dump();
    const fs::path recordTmp = RecordPathOf(*target).string() + ".tmp";
    {
        std::ofstream out(recordTmp, std::ios::binary | std::ios::trunc);
        out << record;
        if (!out.flush()) return fail("cannot write the verification record of " + info.fileName);
    }
    fs::rename(recordTmp, RecordPathOf(*target), ec);
    if (ec) return fail("cannot write the verification record of " + info.fileName);
    return true;
}

bool SandboxCache::IsVerified(const BundleInfo& info) const {
    const auto file = PathOf(info);
    if (!file) return false;
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    if (ec || static_cast<int64_t>(size) != info.fileSize) return false;
    std::ifstream in(RecordPathOf(*file), std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const auto record = engine::BoundedJson::TryParse(text.str());
    if (!record.is_object()) return false;
    return record.value("size", int64_t{-1}) == info.fileSize && record.value("sha256", std::string()) == info.sha256;
}

bool SandboxCache::VerifyContent(const BundleInfo& info, std::string* error) const {
    if (!IsVerified(info)) {
        if (error) *error = "cached bundle not verified: " + info.fileName;
        return false;
    }
    const auto hash = FileDigest::Sha256HexOfFile(*PathOf(info));
    if (!hash || *hash != info.sha256) {
        if (error) *error = "cached bundle changed after verification: " + info.fileName;
        return false;
    }
    return true;
}

void SandboxCache::Remove(const BundleInfo& info) {
    const auto file = PathOf(info);
    if (!file) return;
    std::error_code ec;
    fs::remove(*file, ec);
    fs::remove(RecordPathOf(*file), ec);
}

void SandboxCache::Clear() {
    std::error_code ec;
    if (!fs::exists(root_, ec)) return;
    for (const auto& entry : fs::directory_iterator(root_, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace platform::bundles
