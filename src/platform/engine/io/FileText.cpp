/*
 * Reads a file in binary mode, so line endings and zero bytes arrive unchanged in the string.
 */
#include "platform/engine/io/FileText.h"

#include <fstream>
#include <sstream>

namespace platform::engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace platform::engine
