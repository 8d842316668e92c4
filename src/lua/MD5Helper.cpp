#include "lua/MD5Helper.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/engine/Settings.h"

namespace {

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::string MD5Helper::Base64Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned int acc = 0;
    int bits = 0, symbols = 0, padding = 0;
    for (unsigned char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        int v = Base64Value(c);
        if (v < 0 || padding) throw DecryptError("MD5Helper.Decrypt: the text is not valid Base64");
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    if (symbols % 4 != 0 || padding > 2) throw DecryptError("MD5Helper.Decrypt: the text is not valid Base64");
    return out;
}

std::string MD5Helper::Decrypt(const std::string& toD) {
    auto key = platform::engine::Settings::Get("KDV_SCRIPT_KEY");
    if (!key) throw DecryptError("MD5Helper.Decrypt: the script key setting is missing");
    return DecryptWithKey(toD, *key);
}

std::string MD5Helper::DecryptWithKey(const std::string& toD, const std::string& key) {
    if (key.size() != 32) throw DecryptError("MD5Helper.Decrypt: the script key must be 32 bytes");
    std::string data = Base64Decode(toD);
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
