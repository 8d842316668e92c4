#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform::bundles {

// Checks a relative name taken from a manifest or a caller before it touches the file system.
class SafePath {
public:
    // True for a non-empty relative name with no "..", no absolute or drive part, no NUL and
    // no backslash.
    static bool IsSafeName(const std::string& name);
    // root / name, normalised, when the name is safe and the result stays under root.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, const std::string& name);
    // True when `target`, normalised, lies inside `root` (not equal to it).
    static bool IsUnder(const std::filesystem::path& root, const std::filesystem::path& target);
};

}  // namespace platform::bundles
