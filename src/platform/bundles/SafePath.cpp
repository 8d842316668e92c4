/*
 * Decides whether a name or path stays below a root folder, by comparing path parts. Resolve
 * applies both tests, IsSafeName to the name and then IsUnder to the joined path.
 */
#include "platform/bundles/SafePath.h"

namespace platform::bundles {

namespace fs = std::filesystem;

bool SafePath::IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.front() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        // Refuses ".." as a whole part: "a/../b" fails at start 2, while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool SafePath::IsUnder(const fs::path& root, const fs::path& target) {
    const fs::path r = fs::absolute(root).lexically_normal();
    const fs::path t = fs::absolute(target).lexically_normal();
    auto ri = r.begin();
    auto ti = t.begin();
    for (; ri != r.end(); ++ri, ++ti) {
        if (ri->empty()) continue;  // trailing separator of the root
        if (ti == t.end() || *ri != *ti) return false;
    }
    // The root's parts are used up here, so something must be left of the target; the root itself
    // gives false.
    return ti != t.end() && !ti->empty();
}

std::optional<fs::path> SafePath::Resolve(const fs::path& root, const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    const fs::path target = (fs::absolute(root) / name).lexically_normal();
    if (!IsUnder(root, target)) return std::nullopt;
    return target;
}

}  // namespace platform::bundles
