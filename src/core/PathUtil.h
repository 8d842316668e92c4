#pragma once
#include <optional>
#include <string>

// Joining and normalising '/' paths.
class PathUtil {
public:
    // path1 without one trailing '/', '/', path2 without one leading '/'; an absent path2
    // gives path1 without its trailing '/'.
    static std::string PathCombine(const std::string& path1, const std::optional<std::string>& path2);
    static std::string PathFormat(const std::string& path);
};
