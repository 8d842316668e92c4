/*
 * Joins path pieces as plain text, without touching the file system.
 */
#include "core/PathUtil.h"

#include <algorithm>

std::string PathUtil::PathCombine(const std::string& path1, const std::optional<std::string>& path2) {
    std::string head = path1;
    // Only one slash goes from each side: "a//" and "/b" give "a//b". An empty path2 still adds
    // the separator, so "a" gives "a/".
    if (!head.empty() && head.back() == '/') head.pop_back();
    if (!path2) return head;
    std::string_view tail = *path2;
    if (!tail.empty() && tail.front() == '/') tail.remove_prefix(1);
    return head + "/" + std::string(tail);
}

std::string PathUtil::PathFormat(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}
