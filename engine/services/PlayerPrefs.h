#pragma once
// The engine's key-value preference store: string, int and float values by key, kept in an SQLite
// database in the writable data folder. Reads are served from memory; Save commits every pending
// change in one transaction, so a crash loses at most what was not yet saved and never corrupts the
// file. A database that cannot be opened or read is moved aside (logged) and the store starts empty.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store at `file`, closing the current one after saving it. Until the first
    // call, the store lives at "prefs.sqlite" in the writable data folder, opened on first use.
    static void Open(const std::filesystem::path& file);
    // Saves and closes the store; the next use opens the default one again.
    static void Close();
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
};

}  // namespace engine
