#include "engine/services/PlayerPrefs.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <variant>

#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored with each value, so a value reads back as the type it was written as.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };
using Value = std::variant<int32_t, float, std::string>;

struct Store {
    std::recursive_mutex mutex;
    bool opened = false;  // Open ran (the file may still have failed to open)
    fs::path file;
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Changes since the last successful Save: a value to write, or nullopt to delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingDeleteAll = false;
};

Store& State() {
    static Store store;
    return store;
}

std::string SqliteError(sqlite3* db, int code) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error) *error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

void CloseDb(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Opens the database file and reads every value into `values`. On failure returns false with the
// reason, `db` closed, and whether the file itself is at fault (so it should be set aside).
bool OpenAndLoad(const fs::path& file, sqlite3*& db, std::map<std::string, Value, std::less<>>& values,
                 std::string& error) {
    db = nullptr;
    values.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](std::string why) {
        error = std::move(why);
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        values.clear();
        return false;
    };
    if (rc != SQLITE_OK) return fail(SqliteError(db, rc));
    sqlite3_busy_timeout(db, 2000);
    // WAL: a commit is one append to the log, and a crash part-way through one leaves the last
    // committed state. synchronous=FULL makes each committed Save survive a power cut too.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                           ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                           : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db));
    if (mode != "wal") Log::Warning("[PlayerPrefs] " + file.string() + " runs in journal mode " + mode + ", not WAL");
    std::string why;
    if (!Exec(db, "PRAGMA synchronous=FULL", &why)) return fail(why);
    if (!Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " type INTEGER NOT NULL,"
              " value NOT NULL)",
              &why))
        return fail(why);
    // A damaged page may sit anywhere; check the whole (small) file before trusting it.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db));
    rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                            : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (check != "ok") return fail("integrity check failed: " + check);

    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "", sqlite3_column_bytes(stmt, 0));
        switch (static_cast<ValueType>(sqlite3_column_int(stmt, 1))) {
            case ValueType::Int: values[key] = static_cast<int32_t>(sqlite3_column_int(stmt, 2)); break;
            case ValueType::Float: values[key] = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
            case ValueType::String: {
                const unsigned char* text = sqlite3_column_text(stmt, 2);
                values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "", sqlite3_column_bytes(stmt, 2));
                break;
            }
            default: Log::Warning("[PlayerPrefs] skipping \"" + key + "\": unknown value type"); break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    return true;
}

// Renames the database (and its log files) out of the way: "prefs.sqlite.corrupt-<unix ms>".
void SetAside(const fs::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("[PlayerPrefs] cannot move " + file.string() + " aside: " + ec.message() + "; removing it");
        fs::remove(file, ec);
    } else {
        Log::Error("[PlayerPrefs] moved the unreadable store aside to " + aside.string());
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (!fs::exists(side, ec)) continue;
        fs::path sideAside = aside;
        sideAside += suffix;
        fs::rename(side, sideAside, ec);
        if (ec) fs::remove(side, ec);
    }
}

void OpenLocked(Store& s, const fs::path& file) {
    s.opened = true;
    s.file = file;
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (OpenAndLoad(file, s.db, s.values, error)) return;
    Log::Error("[PlayerPrefs] cannot read " + file.string() + " (" + error + "); starting with empty preferences");
    if (fs::exists(file, ec)) SetAside(file);
    if (!OpenAndLoad(file, s.db, s.values, error))
        Log::Error("[PlayerPrefs] cannot create " + file.string() + " (" + error +
                   "); preferences stay in memory until a Save succeeds");
}

Store& Ready() {
    Store& s = State();
    if (!s.opened) OpenLocked(s, Paths::DataDir() / "prefs.sqlite");
    return s;
}

bool SaveLocked(Store& s) {
    if (s.pending.empty() && !s.pendingDeleteAll) return true;
    if (!s.db) {
        // The file could not be opened before; try again rather than lose the changes. What is on
        // disk then joins what is in memory, memory winning.
        std::map<std::string, Value, std::less<>> onDisk;
        std::string error;
        if (!OpenAndLoad(s.file, s.db, onDisk, error)) {
            Log::Error("[PlayerPrefs] save failed: cannot open " + s.file.string() + " (" + error + ")");
            return false;
        }
        if (!s.pendingDeleteAll)
            for (auto& [key, value] : onDisk)
                if (!s.values.count(key) && !s.pending.count(key)) s.values.emplace(key, std::move(value));
    }
    std::string error;
    if (!Exec(s.db, "BEGIN IMMEDIATE", &error)) {
        Log::Error("[PlayerPrefs] save failed: " + error);
        return false;
    }
    bool ok = true;
    if (s.pendingDeleteAll) ok = Exec(s.db, "DELETE FROM prefs", &error);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    if (ok && (sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                  &upsert, nullptr) != SQLITE_OK ||
               sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) != SQLITE_OK)) {
        ok = false;
        error = sqlite3_errmsg(s.db);
    }
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const auto& [key, change] = *it;
        sqlite3_stmt* stmt = change ? upsert : remove;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            if (auto* i = std::get_if<int32_t>(&*change)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Int));
                sqlite3_bind_int(stmt, 3, *i);
            } else if (auto* f = std::get_if<float>(&*change)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Float));
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const auto& text = std::get<std::string>(*change);
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::String));
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            ok = false;
            error = sqlite3_errmsg(s.db);
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok) ok = Exec(s.db, "COMMIT", &error);
    if (!ok) {
        Exec(s.db, "ROLLBACK", nullptr);
        Log::Error("[PlayerPrefs] save failed, changes kept for the next save: " + error);
        return false;
    }
    s.pending.clear();
    s.pendingDeleteAll = false;
    return true;
}

void CloseLocked(Store& s) {
    if (s.opened) SaveLocked(s);
    CloseDb(s);
    s.opened = false;
    s.file.clear();
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
}

void Set(std::string_view key, Value value) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Ready();
    s.values[std::string(key)] = value;
    s.pending[std::string(key)] = std::move(value);
}

template <typename T>
std::optional<T> Get(std::string_view key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

}  // namespace

void PlayerPrefs::Open(const fs::path& file) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    OpenLocked(s, file);
}

void PlayerPrefs::Close() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

fs::path PlayerPrefs::CurrentFile() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    return Ready().file;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key).value_or(std::string(defaultValue));
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key).value_or(defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key).value_or(defaultValue); }

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Ready();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.pending[std::string(key)] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Ready();
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = true;
}

bool PlayerPrefs::Save() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    // A store never opened has nothing to save; opening it here would only create an empty file.
    if (!s.opened) return true;
    return SaveLocked(s);
}

}  // namespace engine
