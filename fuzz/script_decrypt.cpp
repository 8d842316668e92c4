// Script texts from outside: Base64 + AES decryption under the script key, then compiling the
// plain text (never running it). Must end with a result or an error, never a crash. An input
// starting with '!' is a plain source: it is encrypted first, so the compile path is reached too.
#include <cstddef>
#include <cstdint>
#include <openssl/evp.h>

#include <string>

#include "platform/engine/Settings.h"

#include "lua/MD5Helper.h"
#include "platform/script/ScriptEnv.h"

namespace {
std::string EncryptForTest(const std::string& plain) {
    std::string key = platform::engine::Settings::Get("KDV_SCRIPT_KEY").value_or("");
    if (key.size() != 32) return plain;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(plain.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    std::string b64(4 * ((out.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                            reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(out.size()));
    b64.resize(static_cast<size_t>(n));
    return b64;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::script::ScriptEnv env;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text[0] == '!') text = EncryptForTest(text.substr(1));
    try {
        std::string plain = MD5Helper::Decrypt(text);
        env.LoadString(plain, "fuzz");
    } catch (const MD5Helper::DecryptError&) {
    } catch (const platform::script::LuaError&) {
    }
    lua_settop(env.state(), 0);
    return 0;
}
