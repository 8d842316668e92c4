#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform::engine {

// The whole content of a file as bytes; nothing when it cannot be opened.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace platform::engine
