#pragma once
#include <stdexcept>
#include <string>

namespace platform::device {

// A stored preference text that cannot be turned back into a value (damaged, forged, made
// with another key, or not of the asked type), or no key configured.
class PrefsCryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Encrypts each preference value on its own: AES-256-GCM with a fresh random nonce per value,
// the key derived from the setting KDV_PREFS_KEY. Stored form: Base64 of nonce | cipher | tag.
// A damaged text fails the tag check and throws; it never decrypts to other content.
class PrefsEncryptor {
public:
    static std::string EncryptString(const std::string& value);
    static std::string DecryptString(const std::string& stored);
    static std::string EncryptBool(bool value);
    static bool DecryptBool(const std::string& stored);
    static std::string EncryptInt(int value);
    static int DecryptInt(const std::string& stored);
    static std::string EncryptFloat(float value);
    static float DecryptFloat(const std::string& stored);
};

}  // namespace platform::device
