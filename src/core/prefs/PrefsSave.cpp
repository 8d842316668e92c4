/*
 * Keeps single settings as encrypted text in the preference store. The constructor loads and
 * decrypts once; SetValue updates memory, then encrypts and writes. A codec picked by the value's
 * type does the conversion in both directions, and std::exception failures from the store or the
 * codec are logged here.
 */
#include "core/prefs/PrefsSave.h"

#include <exception>

#include "core/LogPointSink.h"
#include "platform/device/PrefsEncryptor.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/PrefStore.h"

namespace {

using platform::device::PrefsEncryptor;

// Left undefined for other types, so a PrefsSave of an unsupported type fails to compile.
template <class T>
struct Codec;
template <>
struct Codec<bool> {
    static std::string Encrypt(bool v) { return PrefsEncryptor::EncryptBool(v); }
    static bool Decrypt(const std::string& s) { return PrefsEncryptor::DecryptBool(s); }
};
template <>
struct Codec<int> {
    static std::string Encrypt(int v) { return PrefsEncryptor::EncryptInt(v); }
    static int Decrypt(const std::string& s) { return PrefsEncryptor::DecryptInt(s); }
};
template <>
struct Codec<float> {
    static std::string Encrypt(float v) { return PrefsEncryptor::EncryptFloat(v); }
    static float Decrypt(const std::string& s) { return PrefsEncryptor::DecryptFloat(s); }
};
template <>
struct Codec<std::string> {
    static std::string Encrypt(const std::string& v) { return PrefsEncryptor::EncryptString(v); }
    static std::string Decrypt(const std::string& s) { return PrefsEncryptor::DecryptString(s); }
};

}  // namespace

template <class T>
PrefsSave<T>::PrefsSave(std::string key_, T defaultValue_)
    : key(std::move(key_)), defaultValue(defaultValue_), value(defaultValue_) {
    try {
        auto& store = platform::engine::PrefStore::Current();
        // A missing key is no error: `value` already holds the default from the initialiser list.
        if (store.HasKey(key)) {
            auto stored = store.GetString(key);
            if (!stored) throw platform::engine::PrefStoreError("stored value is not a text");
            value = Codec<T>::Decrypt(*stored);
        }
    } catch (const std::exception& e) {
        value = defaultValue;
        // The telemetry sender reads the intranet switch before it sends; a report about that
        // switch would read it again and report again without end.
        if (key != kSilentKey) LogPointSink::Send("Custom_PrefsSave", {{"error", e.what()}});
        platform::engine::EngineLog::Error("初始化本地存储异常 key:" + key + " error:" + e.what());
    }
}

template <class T>
void PrefsSave<T>::SetValue(const T& v) {
    // Kept even if the write fails, so the new value lasts for this run while the store may still
    // hold the old one.
    value = v;
    try {
        platform::engine::PrefStore::Current().SetString(key, Codec<T>::Encrypt(v));
    } catch (const std::exception& e) {
        platform::engine::EngineLog::Error("Local preference not stored key:" + key + " error:" + e.what());
    }
}

// The member bodies are in this source file, so each type declared extern in the header must be
// instantiated here; a fifth type needs a codec and both lines.
template class PrefsSave<bool>;
template class PrefsSave<int>;
template class PrefsSave<float>;
template class PrefsSave<std::string>;
