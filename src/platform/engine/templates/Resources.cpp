/*
 * Finds resource files below one root folder and loads them as text, JSON, templates or text
 * assets. The loaders all go through LoadText, which asks Locate for a file, so the naming rules
 * and the limits on paths sit in one place. Locate takes its folder from Root, where a
 * mutex-guarded override comes before the engine's streaming assets path.
 */
#include "platform/engine/templates/Resources.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace platform::engine {
namespace {

struct RootOverride {
    std::mutex mutex;
    std::filesystem::path folder;
};

RootOverride& Override() {
    static RootOverride o;
    return o;
}

// Refuses any ".." part, even in "a/../b", which would stay inside the folder. The root name check
// matters on Windows, where "C:x" is not absolute yet would replace the root when joined with "/".
bool IsSafeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Name up to the first dot: "Panel.template.json" -> "Panel".
std::string StemOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.substr(0, name.find('.'));
}

}  // namespace

std::filesystem::path Resources::Root() {
    {
        // The lock covers only the override and ends before the engine is asked; the folder is
        // returned as a copy.
        std::lock_guard<std::mutex> lock(Override().mutex);
        if (!Override().folder.empty()) return Override().folder;
    }
    if (!Engine::HasCurrent()) return {};
    const std::string& builtIn = Engine::Current().application().streamingAssetsPath;
    if (builtIn.empty()) return {};
    return std::filesystem::path(builtIn) / "Resources";
}

void Resources::SetRoot(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> lock(Override().mutex);
    Override().folder = folder;
}

std::optional<std::filesystem::path> Resources::Locate(const std::string& path) {
    const std::filesystem::path relative(path);
    const std::filesystem::path root = Root();
    if (root.empty() || !IsSafeRelative(relative)) return std::nullopt;
    const std::filesystem::path folder = (root / relative).parent_path();
    const std::string wanted = relative.filename().string();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    std::optional<std::filesystem::path> best;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto& file = entry.path();
        if (file.filename() == wanted) return file;  // an exact name wins
        // Directory order is unspecified, so the smallest path wins: for "Panel", "Panel.json" is
        // chosen over "Panel.template.json". A wanted name containing a dot can match only as an
        // exact file name.
        if (StemOf(file) == wanted && (!best || file < *best)) best = file;
    }
    return best;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    // Binary mode keeps line endings as stored. An empty file gives an empty string, not none.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    // With exceptions off, a parse failure comes back as a discarded value.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        EngineLog::Error("Resources: " + path + " is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return nullptr;
    return Template::Parse(*text, path);
}

std::shared_ptr<TextAsset> Resources::Load(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::filesystem::path(path).filename().string(), std::move(*text));
}

}  // namespace platform::engine
