/*
 * Takes SHA-256 digests with OpenSSL, in one call for bytes in memory or through a Stream for
 * bytes that come in pieces. Sha256HexOfFile is a Stream fed from a file in blocks, so a large
 * file is not held in memory.
 */
#include "platform/bundles/FileDigest.h"

#include <array>
#include <fstream>

#include <openssl/evp.h>

namespace platform::bundles {

namespace {
// High half of each byte first: 0xa7 gives "a7".
std::string ToHex(const unsigned char* data, unsigned len) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}
}  // namespace

struct FileDigest::Stream::Context {
    struct Deleter {
        void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
    };
    std::unique_ptr<EVP_MD_CTX, Deleter> md{EVP_MD_CTX_new()};
    void Reset() { EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr); }
};

FileDigest::Stream::Stream() : context_(std::make_unique<Context>()) { context_->Reset(); }

FileDigest::Stream::~Stream() = default;

void FileDigest::Stream::Update(const void* data, size_t size) {
    if (size > 0) EVP_DigestUpdate(context_->md.get(), data, size);
}

// A negative count reads to the end and stays negative, which passes the last check. With 100000
// the reads are 65536 and 34464 bytes; a file that ends sooner leaves a rest and gives false,
// though the bytes read are already in the digest.
bool FileDigest::Stream::UpdateFromFile(const std::filesystem::path& file, int64_t bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::array<char, 64 * 1024> buffer{};
    int64_t left = bytes;
    while (in && left != 0) {
        const auto want = left < 0 ? buffer.size() : std::min<size_t>(buffer.size(), static_cast<size_t>(left));
        in.read(buffer.data(), static_cast<std::streamsize>(want));
        const auto got = in.gcount();
        Update(buffer.data(), static_cast<size_t>(got));
        if (left > 0) left -= got;
    }
    return !in.bad() && left <= 0;
}

std::string FileDigest::Stream::FinishHex() {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(context_->md.get(), md, &len);
    // Final closes the context, so it is set up again for the next digest.
    context_->Reset();
    return ToHex(md, len);
}

std::string FileDigest::Sha256Hex(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
    return ToHex(md, len);
}

std::optional<std::string> FileDigest::Sha256HexOfFile(const std::filesystem::path& file) {
    Stream stream;
    if (!stream.UpdateFromFile(file)) return std::nullopt;
    return stream.FinishHex();
}

}  // namespace platform::bundles
