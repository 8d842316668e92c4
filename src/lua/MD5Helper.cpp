#include "lua/MD5Helper.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>

#include "platform/engine/io/Base64.h"
#include "platform/engine/Settings.h"

std::string MD5Helper::Decrypt(const std::string& toD) {
    auto key = platform::engine::Settings::Get("KDV_SCRIPT_KEY");
    if (!key) throw DecryptError("MD5Helper.Decrypt: the script key setting is missing");
    return DecryptWithKey(toD, *key);
}

std::string MD5Helper::DecryptWithKey(const std::string& toD, const std::string& key) {
    if (key.size() != 32) throw DecryptError("MD5Helper.Decrypt: the script key must be 32 bytes");
    const std::optional<std::string> decoded = platform::engine::Base64::Decode(toD);
    if (!decoded) throw DecryptError("MD5Helper.Decrypt: the text is not valid Base64");
    const std::string& data = *decoded;
    if (data.empty() || data.size() % 16 != 0) throw DecryptError("MD5Helper.Decrypt: the data does not decrypt under the key");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) throw DecryptError("MD5Helper.Decrypt: no cipher context");
    std::string out(data.size(), '\0');
    int n1 = 0, n2 = 0;
    auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), dst, &n1, in, static_cast<int>(data.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), dst + n1, &n2) != 1) {
        throw DecryptError("MD5Helper.Decrypt: the data does not decrypt under the key");
    }
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}
