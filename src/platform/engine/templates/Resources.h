#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/engine/templates/Template.h"
#include "platform/engine/templates/TextAsset.h"

namespace platform::engine {

// Built-in resources shipped with the application: files below one folder, named by their
// path without extension ("PreLogin/PreLoginPanel" finds "PreLogin/PreLoginPanel.json").
// A path that leaves the folder ("..", absolute) finds nothing. Missing resources answer
// none; a JSON or template that does not parse answers none with an error log line.
class Resources {
public:
    // The folder; by default "Resources" in the current engine's built-in data folder.
    static std::filesystem::path Root();
    // Overrides the folder (an empty path restores the default).
    static void SetRoot(const std::filesystem::path& folder);

    static std::optional<std::filesystem::path> Locate(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    static std::shared_ptr<Template> LoadTemplate(const std::string& path);
    // The file as a text asset named after the last part of the path.
    static std::shared_ptr<TextAsset> Load(const std::string& path);
};

}  // namespace platform::engine
