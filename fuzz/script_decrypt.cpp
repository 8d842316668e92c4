// Script texts from outside: Base64 + AES decryption under the script key, then compiling the
// plain text (never running it). Must end with a result or an error, never a crash. An input
// starting with '!' is a plain source: it is encrypted first, so the compile path is reached too.
#include <cstddef>
#include <cstdint>

#include <string>

#include "platform/engine/io/ScriptCipher.h"

#include "lua/MD5Helper.h"
#include "platform/script/ScriptEnv.h"

namespace {
std::string EncryptForTest(const std::string& plain) {
    using platform::engine::ScriptCipher;
    return ScriptCipher::Encrypt(plain, ScriptCipher::Key().value_or("")).value_or(plain);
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
