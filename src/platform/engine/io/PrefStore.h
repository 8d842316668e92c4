#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform::engine {

// A failure of the preference store's file (open, read or write).
class PrefStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed key/value preferences kept in memory and written through to an SQLite file at once.
// The file runs in WAL mode with synchronous=NORMAL: a committed write is in the log before
// the call returns, so it survives the process being killed (not a power cut). Reading a key
// of another type answers none. Thread-safe.
class PrefStore {
public:
    using Value = std::variant<int, float, std::string>;

    // How a write reaches the file. Durable: in the log before the call returns (the default).
    // Unsynced: handed to the system without waiting for the disk, for records that can be
    // rebuilt: a power cut may lose the last writes (or the file), a killed process does not.
    enum class Durability { Durable, Unsynced };

    // Opens (or creates) the store file; throws PrefStoreError when it cannot.
    explicit PrefStore(std::string filePath, Durability durability = Durability::Durable);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The store in the current engine's persistent data folder ("prefs.db"), opened on first
    // use and again when that folder changes. Throws PrefStoreError when it cannot be opened.
    static PrefStore& Current();
    static constexpr const char* kFileName = "prefs.db";

    bool HasKey(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;

    // Each write is stored before it returns; throws PrefStoreError when the file refuses it
    // (memory then keeps the previous value).
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // Several strings in one transaction (one write to the file instead of one per key).
    void SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& filePath() const { return filePath_; }
    // Test hook: drops memory and the connection and reads the file again, as after a restart.
    void ReopenForTests();
    // Test hook: closes the current engine's store (the next Current() opens it anew).
    static void CloseCurrentForTests();

private:
    void Open();
    void Close();
    void LoadAll();
    void Exec(const char* sql);
    void Write(const std::string& key, const Value& value);
    void WriteLocked(const std::string& key, const Value& value);

    std::string filePath_;
    Durability durability_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
};

}  // namespace platform::engine
