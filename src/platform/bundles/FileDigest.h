#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::bundles {

// SHA-256 digests as lower-case hex text.
class FileDigest {
public:
    static std::string Sha256Hex(std::string_view bytes);
    // Empty optional when the file cannot be read.
    static std::optional<std::string> Sha256HexOfFile(const std::filesystem::path& file);
};

}  // namespace platform::bundles
