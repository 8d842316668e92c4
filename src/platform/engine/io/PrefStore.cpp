/*
 * Keeps typed preferences in a map that answers all reads, backed by an SQLite table. Opening
 * loads the table into the map; after that a change goes to the database first and reaches the map
 * only once SQLite has accepted the statement. One mutex per store guards both map and connection,
 * and another guards the process-wide store that follows the engine's data folder. The private
 * helpers for opening, loading and writing, apart from Write, take no lock, so public methods lock
 * before calling them.
 */
#include "platform/engine/io/PrefStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/engine/Engine.h"

namespace platform::engine {
namespace {

// These numbers are stored in the kind column, so renumbering them would misread existing files.
enum class Kind { Int = 0, Float = 1, String = 2 };

// RAII over one prepared statement.
class Statement {
public:
    // If preparing fails, SQLite leaves the pointer null, so nothing leaks even though the
    // destructor does not run after a throwing constructor.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw PrefStoreError(std::string("preference store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// This mutex covers opening, replacing and closing the store; calls on the store itself rely on
// the store's own mutex.
struct CurrentStore {
    std::mutex mutex;
    std::unique_ptr<PrefStore> store;
};

CurrentStore& Shared() {
    static CurrentStore shared;
    return shared;
}

// The stored type must match exactly, with no conversion: a key written as int 5 gives nothing as
// float, and the getters with a fallback then return the fallback.
template <class T>
std::optional<T> Typed(const std::map<std::string, PrefStore::Value>& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

}  // namespace

PrefStore::PrefStore(std::string filePath, Durability durability)
    : filePath_(std::move(filePath)), durability_(durability) {
    Open();
}

PrefStore::~PrefStore() { Close(); }

void PrefStore::Open() {
    if (filePath_ != ":memory:") {
        std::error_code ec;
        const auto folder = std::filesystem::path(filePath_).parent_path();
        // A failure here is not reported on its own, because opening the file in a missing folder
        // fails next and throws with SQLite's reason.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }
    if (sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message belongs to that
        // handle, so it is copied before closing.
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        throw PrefStoreError("preference store: cannot open " + filePath_ + ": " + reason);
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    try {
        // Before the journal mode: switching a new file to WAL syncs unless told not to.
        if (durability_ == Durability::Unsynced) Exec("PRAGMA synchronous=OFF");
        Exec("PRAGMA journal_mode=WAL");
        if (durability_ == Durability::Durable) Exec("PRAGMA synchronous=NORMAL");
        // The value column has no declared type, so SQLite keeps integers, reals and text as they
        // were bound.
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        LoadAll();
    } catch (...) {
        // When the constructor called Open, the destructor will not run after this throw, so the
        // connection has to be closed here.
        Close();
        throw;
    }
}

void PrefStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    // A null handle makes a second Close harmless and is what the write methods test to refuse
    // work on a closed store.
    db_ = nullptr;
}

void PrefStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw PrefStoreError("preference store: " + reason);
    }
}

void PrefStore::LoadAll() {
    values_.clear();
    Statement stmt(db_, "SELECT key, kind, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        std::string key = keyText ? keyText : "";
        // A row whose kind matches no case is skipped and stays in the file.
        switch (static_cast<Kind>(sqlite3_column_int(stmt.get(), 1))) {
            case Kind::Int: values_[key] = sqlite3_column_int(stmt.get(), 2); break;
            case Kind::Float: values_[key] = static_cast<float>(sqlite3_column_double(stmt.get(), 2)); break;
            case Kind::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2));
                // Asked for after the text, since fetching the text may convert the value and
                // change its size. Using the size keeps zero bytes inside a string.
                const int size = sqlite3_column_bytes(stmt.get(), 2);
                values_[key] = std::string(text ? text : "", static_cast<size_t>(size));
                break;
            }
        }
    }
    if (rc != SQLITE_DONE) throw PrefStoreError(std::string("preference store: ") + sqlite3_errmsg(db_));
}

void PrefStore::Write(const std::string& key, const Value& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    WriteLocked(key, value);
}

// Entries are written in order, so the last one wins for a repeated key. The lock is held
// throughout, which is why this calls WriteLocked: Write would lock the same non-recursive mutex
// again.
void PrefStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) throw PrefStoreError("preference store: not open");
    // Takes the database's write lock at once, so a busy file fails here, before the map has
    // changed and with no transaction to undo.
    Exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : entries) WriteLocked(key, value);
        Exec("COMMIT");
    } catch (...) {
        // Uses the raw call and ignores its result, because Exec could throw and replace the
        // original error, and SQLite may already have rolled back. The reload is needed as
        // WriteLocked had put the earlier entries into the map.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        LoadAll();  // memory follows the file again
        throw;
    }
}

void PrefStore::WriteLocked(const std::string& key, const Value& value) {
    if (!db_) throw PrefStoreError("preference store: not open");
    // Replacing the row also replaces its kind, so a key can change type from one write to the
    // next.
    Statement stmt(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    sqlite3_bind_text(stmt.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt.get(), 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(stmt.get(), 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt.get(), 2, static_cast<int>(Kind::Float));
        // Each finite float fits a double exactly, so the cast back in LoadAll gives the same
        // value.
        sqlite3_bind_double(stmt.get(), 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(stmt.get(), 2, static_cast<int>(Kind::String));
        sqlite3_bind_text(stmt.get(), 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        throw PrefStoreError("preference store: cannot write " + key + ": " + sqlite3_errmsg(db_));
    values_[key] = value;
}

bool PrefStore::HasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

std::optional<std::string> PrefStore::GetString(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Typed<std::string>(values_, key);
}
std::optional<int> PrefStore::GetInt(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Typed<int>(values_, key);
}
std::optional<float> PrefStore::GetFloat(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Typed<float>(values_, key);
}
std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    return GetString(key).value_or(fallback);
}
int PrefStore::GetInt(const std::string& key, int fallback) const { return GetInt(key).value_or(fallback); }
float PrefStore::GetFloat(const std::string& key, float fallback) const { return GetFloat(key).value_or(fallback); }

void PrefStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }
void PrefStore::SetInt(const std::string& key, int value) { Write(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { Write(key, value); }

void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) throw PrefStoreError("preference store: not open");
    // Deleting an absent key matches no row and still succeeds.
    Statement stmt(db_, "DELETE FROM prefs WHERE key = ?1");
    sqlite3_bind_text(stmt.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        throw PrefStoreError("preference store: cannot delete " + key + ": " + sqlite3_errmsg(db_));
    values_.erase(key);
}

void PrefStore::DeleteAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) throw PrefStoreError("preference store: not open");
    Exec("DELETE FROM prefs");
    values_.clear();
}

void PrefStore::ReopenForTests() {
    std::lock_guard<std::mutex> lock(mutex_);
    Close();
    values_.clear();
    Open();
}

// Without an engine, or with an empty data folder, the path is ":memory:", and the preferences
// last only as long as that store. The returned store is owned here and ends when a later call
// finds another path or CloseCurrentForTests runs.
PrefStore& PrefStore::Current() {
    std::string folder = Engine::HasCurrent() ? Engine::Current().application().persistentDataPath : std::string();
    const std::string path =
        folder.empty() ? std::string(":memory:") : (std::filesystem::path(folder) / kFileName).string();
    auto& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.store || shared.store->filePath() != path) {
        // The old store is closed before the new one opens. If opening throws, the slot stays
        // empty and the next call tries again.
        shared.store.reset();
        shared.store = std::make_unique<PrefStore>(path);
    }
    return *shared.store;
}

void PrefStore::CloseCurrentForTests() {
    auto& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.store.reset();
}

}  // namespace platform::engine
