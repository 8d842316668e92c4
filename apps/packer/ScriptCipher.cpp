/*
 * Encrypts a text in one pass through OpenSSL's EVP calls (init, update, final) and returns the
 * bytes as Base64. Any failing step gives nullopt, and the context's deleter frees it on each way
 * out.
 */
#include "ScriptCipher.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>

#include "platform/engine/io/Base64.h"

namespace {
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
}  // namespace

std::optional<std::string> ScriptCipher::Encrypt(const std::string& plain, const std::string& key) {
    if (key.size() != 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           nullptr) != 1)
        return std::nullopt;
    // PKCS#7 adds 1 to 16 bytes, so 32 spare bytes are enough: a 16-byte text becomes 32 bytes in
    // a buffer of 48.
    std::vector<unsigned char> out(plain.size() + 32);
    int len = 0;
    int total = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    total = len;
    // Overwrites len, hence the separate total.
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &len) != 1) return std::nullopt;
    total += len;
    return platform::engine::Base64::Encode(
        std::string_view(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total)));
}
