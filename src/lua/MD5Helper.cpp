/*
 * Decrypts text through the shared script cipher and reports a missing key or a cipher failure as
 * one exception type.
 */
#include "lua/MD5Helper.h"

#include "platform/engine/io/ScriptCipher.h"

using platform::engine::ScriptCipher;

std::string MD5Helper::Decrypt(const std::string& toD) {
    auto key = ScriptCipher::Key();
    if (!key) throw DecryptError("MD5Helper.Decrypt: the script key setting is missing");
    return DecryptWithKey(toD, *key);
}

std::string MD5Helper::DecryptWithKey(const std::string& toD, const std::string& key) {
    try {
        return ScriptCipher::Decrypt(toD, key);
    } catch (const ScriptCipher::Error& e) {
        // Rethrown as DecryptError with the cipher's message kept, so callers need not know the
        // cipher's own error type.
        throw DecryptError(std::string("MD5Helper.Decrypt: ") + e.what());
    }
}
