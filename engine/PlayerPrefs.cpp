#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/SavedFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kBusyTimeoutMs = 2000;  // another process may be saving at the same moment

enum class Type { Int = 0, Float = 1, String = 2 };
using Value = std::variant<int, float, std::string>;  // index == Type

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// A save's changes, as they stood when it was asked for, for the writer thread.
struct Batch {
    fs::path path;
    bool clearAll = false;
    std::vector<std::pair<std::string, std::optional<Value>>> changes;  // none: deleted
    std::uint64_t generation = 0;
};

// A save the writer could not make: logged and taken back by the next use of the store.
struct Failure {
    std::string message;
    bool clearAll = false;
    bool rebuild = false;  // the file was set aside: the next save writes every value
    std::vector<std::string> keys;
    std::uint64_t generation = 0;
};

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;  // keys set or deleted since the last save
    bool clearAll = false;                     // DeleteAll since the last save
    std::uint64_t generation = 0;              // counts Forget: a failure of older values is dropped

    // Filled by the writer thread, which takes only this lock.
    std::mutex failedMutex;
    std::vector<Failure> failed;
    std::atomic<bool> anyFailed{false};

    void Forget() {
        loaded = false;
        values.clear();
        dirty.clear();
        clearAll = false;
        ++generation;
    }
};

// Never destroyed: the writer may finish a save after the statics have gone.
Store& TheStore() {
    static Store& store = *new Store;
    return store;
}

bool IsCorruption(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return Statement(st);
}

std::string SqlError(const std::string& what, sqlite3* db) {
    return "PlayerPrefs: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

void LogSqlError(const std::string& what, sqlite3* db) { Console::LogError(SqlError(what, db)); }

// Reads every row into `out`; false with the SQLite error code in `code` on failure.
bool ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out, int& code) {
    Statement exists = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!exists) return code = sqlite3_extended_errcode(db), false;
    const int rc = sqlite3_step(exists.get());
    if (rc == SQLITE_DONE) return true;  // an empty database: nothing saved yet
    if (rc != SQLITE_ROW) return code = sqlite3_extended_errcode(db), false;

    Statement select = Prepare(db, "SELECT key, type, value FROM prefs");
    if (!select) return code = sqlite3_extended_errcode(db), false;
    for (;;) {
        const int step = sqlite3_step(select.get());
        if (step == SQLITE_DONE) return true;
        if (step != SQLITE_ROW) return code = sqlite3_extended_errcode(db), false;
        sqlite3_stmt* st = select.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (static_cast<Type>(sqlite3_column_int(st, 1))) {
            case Type::Int: out[key] = sqlite3_column_int(st, 2); break;
            case Type::Float: out[key] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            case Type::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                out[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default: break;  // a type this version does not know: leave the key out
        }
    }
}

void SetAside(const fs::path& path) {
    std::error_code ec;
    fs::rename(path, SavedFile::AsideName(path), ec);
    if (ec) Console::LogError("PlayerPrefs: cannot move " + path.string() + " aside: " + ec.message());
}

void Load(Store& s) {
    if (s.loaded) return;
    s.Forget();
    s.loaded = true;  // also after a failure: the store is then empty

    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) return;
    const fs::path path = fs::path(folder) / kFileName;
    SavedFile::WaitForBackgroundWrites();  // the saves queued before this read
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (ec) Console::LogError("PlayerPrefs: cannot read " + path.string() + ": " + ec.message());
        return;
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Db db(raw);
    int code = rc;
    if (rc == SQLITE_OK && ReadRows(db.get(), s.values, code)) return;

    s.values.clear();
    const bool corrupt = IsCorruption(code);
    LogSqlError((corrupt ? "corrupt file " : "cannot read ") + path.string() + ", starting empty", db.get());
    db.reset();
    if (corrupt) SetAside(path);
}

// Creates the file owner-only before SQLite opens it: SQLite gives its journal the
// database file's permissions. The reason when it cannot.
std::optional<std::string> PrepareFile(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return "PlayerPrefs: cannot create " + path.parent_path().string() + ": " + ec.message();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        std::string why = "PlayerPrefs: cannot open " + path.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return why;
    }
    ::close(fd);
    return std::nullopt;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Bind(sqlite3_stmt* st, const std::string& key, const Value& value) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    if (sqlite3_bind_int(st, 2, static_cast<int>(value.index())) != SQLITE_OK) return false;
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&value)) rc = sqlite3_bind_int(st, 3, *i);
    if (const float* f = std::get_if<float>(&value)) rc = sqlite3_bind_double(st, 3, *f);
    if (const std::string* t = std::get_if<std::string>(&value))
        rc = sqlite3_bind_text(st, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    return rc == SQLITE_OK;
}

bool WriteChanges(sqlite3* db, const Batch& batch) {
    if (!Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
        return false;
    if (batch.clearAll && !Exec(db, "DELETE FROM prefs")) return false;
    Statement upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove) return false;
    for (const auto& [key, value] : batch.changes) {
        if (value) {
            if (!Bind(upsert.get(), key, *value) || sqlite3_step(upsert.get()) != SQLITE_DONE) return false;
        } else {
            sqlite3_reset(remove.get());
            if (sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) !=
                    SQLITE_OK ||
                sqlite3_step(remove.get()) != SQLITE_DONE)
                return false;
        }
    }
    return true;
}

struct WriteError {
    std::string message;
    bool corrupt = false;
};

// Writes a batch in one transaction; the reason when it cannot. On the writer thread.
std::optional<WriteError> WriteBatch(const Batch& batch) {
    if (auto why = PrepareFile(batch.path)) return WriteError{std::move(*why)};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(batch.path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    auto failed = [&](const std::string& what) {
        return WriteError{SqlError(what + batch.path.string(), db.get()),
                          IsCorruption(db ? sqlite3_extended_errcode(db.get()) : rc)};
    };
    if (rc != SQLITE_OK) return failed("cannot open ");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (!Exec(db.get(), "BEGIN IMMEDIATE")) return failed("cannot save to ");
    if (!WriteChanges(db.get(), batch) || !Exec(db.get(), "COMMIT")) {
        WriteError why = failed("cannot save to ");
        Exec(db.get(), "ROLLBACK");
        return why;
    }
    return std::nullopt;
}

// Logs the saves that failed on the writer and marks their changes for the next save,
// unless the values they held were forgotten since.
void TakeBackFailures(Store& s) {
    if (!s.anyFailed.load(std::memory_order_acquire)) return;
    std::vector<Failure> failed;
    {
        std::lock_guard lock(s.failedMutex);
        failed.swap(s.failed);
        s.anyFailed.store(false, std::memory_order_relaxed);
    }
    for (Failure& f : failed) {
        Console::LogError(f.message);
        if (f.generation != s.generation) continue;
        // A clear that did not reach the file needs every value written after it again,
        // those a later save wrote included; so does a file set aside.
        if (f.clearAll || f.rebuild) {
            s.clearAll = true;
            for (const auto& entry : s.values) s.dirty.insert(entry.first);
        }
        for (std::string& key : f.keys) s.dirty.insert(std::move(key));
    }
}

// Hands the changes since the last save to the writer thread: the transaction waits
// for the disk, which a frame should not.
void SaveStore(Store& s) {
    TakeBackFailures(s);
    if (!s.loaded || (s.dirty.empty() && !s.clearAll)) return;
    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) {
        Console::LogError("PlayerPrefs: no persistent data folder, values not saved");
        return;
    }
    Batch batch;
    batch.path = fs::path(folder) / kFileName;
    batch.clearAll = s.clearAll;
    batch.generation = s.generation;
    batch.changes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        batch.changes.emplace_back(key, it == s.values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    s.dirty.clear();
    s.clearAll = false;
    SavedFile::InBackground([batch = std::move(batch)] {
        auto why = WriteBatch(batch);
        if (!why) return;
        // A file that opens but fails every save as malformed would lose every save from
        // now on: it goes aside as one that does not open does, and is written anew.
        if (why->corrupt) {
            SetAside(batch.path);
            why->message += ", set aside";
        }
        Failure failure{std::move(why->message), batch.clearAll, why->corrupt, {}, batch.generation};
        for (const auto& change : batch.changes) failure.keys.push_back(change.first);
        Store& store = TheStore();
        std::lock_guard lock(store.failedMutex);
        store.failed.push_back(std::move(failure));
        store.anyFailed.store(true, std::memory_order_release);
    });
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    TakeBackFailures(s);
    Load(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    TakeBackFailures(s);
    Load(s);
    s.values.insert_or_assign(std::string(key), std::move(value));
    s.dirty.emplace(key);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    TakeBackFailures(s);
    Load(s);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    TakeBackFailures(s);
    Load(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    TakeBackFailures(s);
    Load(s);
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
}

void PlayerPrefs::Save() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    SaveStore(s);
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    SaveStore(s);
    SavedFile::WaitForBackgroundWrites();
    TakeBackFailures(s);
    s.Forget();
}

void PlayerPrefs::Reset() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    SavedFile::WaitForBackgroundWrites();
    {
        std::lock_guard failedLock(s.failedMutex);
        s.failed.clear();
        s.anyFailed.store(false, std::memory_order_relaxed);
    }
    s.Forget();
}

}  // namespace engine
