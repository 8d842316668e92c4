#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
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

    // A digest taken piece by piece, as bytes arrive.
    class Stream {
    public:
        Stream();
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        void Update(const void* data, size_t size);
        // Adds the first `bytes` bytes of a file (all of it for -1); false when they cannot be read.
        bool UpdateFromFile(const std::filesystem::path& file, int64_t bytes = -1);
        // The digest of everything added; the stream starts over empty.
        std::string FinishHex();

    private:
        struct Context;
        std::unique_ptr<Context> context_;
    };
};

}  // namespace platform::bundles
