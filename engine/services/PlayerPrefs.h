#pragma once
// The engine's key-value preference store: string, int and float values by key, kept in an SQLite
// database in the writable data folder. Reads are served from memory; Save commits every pending
// change in one transaction, so a crash loses at most what was not yet saved and never corrupts the
// file. A damaged database (SQLite finds it corrupt, or not a database) is moved aside (logged) and
// the store starts empty. A store that is locked, on a full or failing disk, or cannot be opened is
// tried again for two seconds and then kept as it is: the store is not usable (Usable() is false,
// OpenError() says why) and never writes over it. No store file is ever deleted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store at `file`, closing the current one after saving it. Until the first
    // call, the store lives at "prefs.sqlite" in the writable data folder, opened on first use.
    // Returns Usable().
    static bool Open(const std::filesystem::path& file);
    // Saves, moves the log into the main file and closes the store; the next use opens the default
    // one again. Returns false when the final save failed (logged).
    static bool Close();
    // Whether the store was read and can be saved (opening the default one if none is open yet).
    // False after a failed open; a store whose file was missing and could not be created is not
    // usable either, though a later Save may create it.
    static bool Usable();
    // Why the last open failed, for the player; empty when it did not.
    static std::string OpenError();
    static std::filesystem::path CurrentFile();

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);

    // A value stored under another type reads as the default, as the platform store does.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits pending changes in one transaction. Returns false (after logging) when the write failed;
    // the changes then stay pending for the next Save.
    static bool Save();
    // Saves, then moves the log into the main file, so that the main file alone holds the whole
    // store (on pause and quit: a copy of the file is then a whole copy). False when either failed.
    static bool Flush();
};

}  // namespace engine
