#include "engine/services/PlayerPrefs.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <thread>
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
    // The file is there but could not be read: saving would write over the player's data.
    bool refused = false;
    std::string openError;  // why the last open failed, empty when it did not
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

// Why opening failed: a damaged file is set aside; anything else (a lock, a full disk, an I/O error,
// a file that cannot be opened) says nothing about the file, which is kept as it is.
enum class OpenFailure { None, Damaged, Unavailable };

OpenFailure Classify(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenFailure::Damaged : OpenFailure::Unavailable;
}

// Bytes of the log file, 0 when there is none.
uintmax_t FileBytes(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

fs::path SidePath(const fs::path& file, const char* suffix) {
    fs::path side = file;
    side += suffix;
    return side;
}

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Frames of the log that the store read back, against the bytes the log held before it was opened:
// bytes beyond its last whole commit were a save cut short or a damaged log, and are lost.
void ReportLogTail(sqlite3* db, const fs::path& file, uintmax_t walBytes) {
    if (walBytes == 0) return;
    int frames = 0, checkpointed = 0;
    if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &checkpointed) != SQLITE_OK) return;
    sqlite3_stmt* stmt = nullptr;
    int64_t pageSize = 4096;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    constexpr uintmax_t kWalHeader = 32, kFrameHeader = 24;
    const uintmax_t whole = frames > 0 ? kWalHeader + uintmax_t(frames) * (kFrameHeader + uintmax_t(pageSize)) : 0;
    if (walBytes <= whole) return;
    // A save cut short by a crash looks the same as a damaged log from here, hence a warning.
    Log::Warning("[PlayerPrefs] " + SidePath(file, "-wal").string() + ": " + std::to_string(walBytes - whole) +
               " bytes after the last whole save could not be read (a damaged log or a save cut short); "
               "the store holds what was saved before them");
}

// Opens the database file and reads every value into `values`. On failure returns why, with the
// reason in `error` and `db` closed.
OpenFailure OpenAndLoad(const fs::path& file, sqlite3*& db, std::map<std::string, Value, std::less<>>& values,
                        std::string& error, int busyMilliseconds) {
    db = nullptr;
    values.clear();
    const uintmax_t walBytes = FileBytes(SidePath(file, "-wal"));
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](std::string why, int code) {
        error = std::move(why);
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        values.clear();
        return Classify(code);
    };
    auto failDb = [&]() { return fail(sqlite3_errmsg(db), sqlite3_extended_errcode(db)); };
    if (rc != SQLITE_OK) return fail(SqliteError(db, rc), rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMilliseconds);
    // WAL: a commit is one append to the log, and a crash part-way through one leaves the last
    // committed state. synchronous=FULL makes each committed Save survive a power cut too. The log
    // is moved into the main file by the store itself (see Checkpoint), never half-way by SQLite.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) return failDb();
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                           ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                           : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failDb();
    if (mode != "wal") Log::Warning("[PlayerPrefs] " + file.string() + " runs in journal mode " + mode + ", not WAL");
    std::string why;
    if (!Exec(db, "PRAGMA synchronous=FULL", &why) || !Exec(db, "PRAGMA wal_autocheckpoint=0", &why)) return failDb();
    // A damaged page may sit anywhere; check the whole (small) file before trusting it.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return failDb();
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(stmt);
        return failDb();
    }
    std::string check = sqlite3_column_text(stmt, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (check != "ok") return fail("integrity check failed: " + check, SQLITE_CORRUPT);
    ReportLogTail(db, file, walBytes);
    if (!Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " type INTEGER NOT NULL,"
              " value NOT NULL)",
              &why))
        return failDb();

    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return failDb();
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
    if (rc != SQLITE_DONE) return failDb();
    return OpenFailure::None;
}

// Renames the damaged database and its log files out of the way: "prefs.sqlite.corrupt-<unix ms>".
// Nothing is ever deleted: when a rename fails, the files stay where they are and false is returned.
bool SetAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(NowMilliseconds());
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path side = SidePath(file, suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, SidePath(aside, suffix), ec);
        if (ec) {
            Log::Error("[PlayerPrefs] cannot move " + side.string() + " aside: " + ec.message() +
                       "; the damaged store is left where it is");
            return false;
        }
    }
    Log::Error("[PlayerPrefs] moved the damaged store aside to " + aside.string());
    return true;
}

// How long a store that is locked, or on a disk that is full or failing, is tried again before the
// store gives up on it.
constexpr auto kRetryFor = std::chrono::milliseconds(2000);
constexpr auto kRetryPause = std::chrono::milliseconds(100);

void OpenLocked(Store& s, const fs::path& file) {
    s.opened = true;
    s.file = file;
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.refused = false;
    s.openError.clear();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const bool existed = fs::exists(file, ec) || ec;
    std::string error;
    const auto deadline = std::chrono::steady_clock::now() + kRetryFor;
    OpenFailure failure;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        failure = OpenAndLoad(file, s.db, s.values, error, int(std::max<int64_t>(left.count(), 0)));
        if (failure != OpenFailure::Unavailable || std::chrono::steady_clock::now() + kRetryPause >= deadline) break;
        std::this_thread::sleep_for(kRetryPause);
    }
    if (failure == OpenFailure::None) return;
    if (failure == OpenFailure::Damaged) {
        Log::Error("[PlayerPrefs] " + file.string() + " is damaged (" + error + "); starting with empty preferences");
        if (SetAside(file)) {
            if (OpenAndLoad(file, s.db, s.values, error, int(kRetryFor.count())) == OpenFailure::None) return;
            Log::Error("[PlayerPrefs] cannot create " + file.string() + " (" + error + ")");
        }
    } else if (existed) {
        Log::Error("[PlayerPrefs] cannot open " + file.string() + " (" + error + "); it is kept as it is");
    } else {
        // Nothing of the player's is there: a later Save may still create the file.
        Log::Error("[PlayerPrefs] cannot create " + file.string() + " (" + error +
                   "); preferences stay in memory until a Save succeeds");
        s.openError = "cannot create " + file.string() + ": " + error;
        return;
    }
    // A file that is there but cannot be read must never be written over with what memory holds.
    s.refused = true;
    s.openError = (failure == OpenFailure::Damaged ? "the damaged store " : "cannot open ") + file.string() + ": " + error;
}

Store& Ready() {
    Store& s = State();
    if (!s.opened) OpenLocked(s, Paths::DataDir() / "prefs.sqlite");
    return s;
}

// Moves everything the log holds into the main file and empties the log, so the main file alone is
// the whole store (a player's copy of it is a whole copy). A failure leaves the log as it was.
constexpr uintmax_t kLogLimitBytes = 1 << 20;

bool CheckpointLocked(Store& s) {
    if (!s.db) return false;
    int frames = 0, moved = 0;
    const int rc = sqlite3_wal_checkpoint_v2(s.db, "main", SQLITE_CHECKPOINT_TRUNCATE, &frames, &moved);
    if (rc == SQLITE_OK) return true;
    Log::Warning("[PlayerPrefs] cannot move the log of " + s.file.string() + " into it: " + sqlite3_errmsg(s.db));
    return false;
}

bool SaveLocked(Store& s) {
    if (s.pending.empty() && !s.pendingDeleteAll) return true;
    if (s.refused) {
        Log::Error("[PlayerPrefs] save refused: " + s.openError + "; saving would write over it");
        return false;
    }
    if (!s.db) {
        // The file could not be created before; try again rather than lose the changes. What is on
        // disk then joins what is in memory, memory winning.
        std::map<std::string, Value, std::less<>> onDisk;
        std::string error;
        if (OpenAndLoad(s.file, s.db, onDisk, error, int(kRetryFor.count())) != OpenFailure::None) {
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
    s.openError.clear();
    // The log grows with every save until it is moved into the main file; keep it small.
    if (FileBytes(SidePath(s.file, "-wal")) > kLogLimitBytes) CheckpointLocked(s);
    return true;
}

bool CloseLocked(Store& s) {
    bool saved = true;
    if (s.opened) {
        saved = SaveLocked(s);
        CheckpointLocked(s);
    }
    CloseDb(s);
    s.opened = false;
    s.file.clear();
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.refused = false;
    s.openError.clear();
    return saved;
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

bool PlayerPrefs::Open(const fs::path& file) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    OpenLocked(s, file);
    return !s.refused && s.db;
}

bool PlayerPrefs::Close() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    return CloseLocked(s);
}

bool PlayerPrefs::Usable() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Ready();
    return !s.refused && s.db;
}

std::string PlayerPrefs::OpenError() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    return s.openError;
}

bool PlayerPrefs::Flush() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.opened) return true;
    const bool saved = SaveLocked(s);
    return CheckpointLocked(s) && saved;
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
