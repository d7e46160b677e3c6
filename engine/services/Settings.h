#pragma once
// One typed registry of settings. Each setting is declared once, in code, with its default and a help
// line, by whichever library owns it:
//
//     inline engine::Setting<std::string> kBackendUrl{"backend.url", "", "Base address of the backend"};
//
// Values are layered: the default, then settings.json in the writable data folder, then PARK_*
// environment variables (name upper-cased, '.' and '-' as '_': PARK_BACKEND_URL), then command-line
// flags (--backend.url=VALUE or --backend.url VALUE). Layers hold raw text; a setting converts on
// each read, so declaration order does not matter. A text that does not convert logs one error and
// reads as the default.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class SettingFlags { None = 0, Secret = 1 };  // Secret: never printed or logged

struct SettingInfo {
    std::string name;
    std::string defaultText;
    std::string help;
    std::string type;  // "string", "int", "float", "bool"
    bool secret = false;
};

class Settings {
public:
    enum class Layer { File = 0, Environment = 1, Flags = 2, Override = 3 };

    // The raw text of the highest layer that has `name`, if any.
    static std::optional<std::string> Raw(std::string_view name);
    static void SetRaw(Layer layer, std::string_view name, std::string_view value);
    static void ClearLayer(Layer layer);
    static void ClearAll();

    // Reads a settings file into the File layer, replacing what it held: one JSON object whose
    // members name settings ({"backend.url": "...", "log-level": 2}); a nested object joins its names
    // with '.' ({"backend": {"url": "..."}}). Strings, numbers and true/false are taken as text;
    // null leaves a setting unset. "data-dir" is ignored here: the file lives in that folder.
    // A missing file is no error. An unreadable or malformed one logs an error (with the line and
    // column where reading stopped) and leaves the File layer empty; returns false then.
    static bool LoadFile(const std::filesystem::path& file);
    // Reads every PARK_* variable of the environment into the Environment layer, by the declared
    // names (a variable matching no declared setting is ignored).
    static void LoadEnvironment();
    // Parses flags into the Flags layer; argv[0], the program, is skipped. Arguments that are not
    // settings are returned in order, for the program's own options. An unknown --name=value is
    // returned too, and so is everything from a lone "--" on. A bool setting alone ("--name") is true.
    // Any other setting takes the next word as its value unless that word is a flag ("--..."); a
    // setting left without a value logs an error and is returned as it stands ("--data-dir"), for
    // the program to stop on.
    static std::vector<std::string> ParseFlags(int argc, const char* const* argv);
    static bool IsDeclared(std::string_view name);
    // The start-up check: warns once of each name in the settings file and each PARK_* variable
    // that names no setting, and reports every value, in every layer, that does not convert to its
    // setting's type (such a value reads as the default). Returns the number of problems reported.
    static size_t CheckAll();

    // Registration, done by Setting<T>'s constructor.
    static void Declare(SettingInfo info);
    static std::vector<SettingInfo> Declared();
    // The help listing: one line per setting with its type, default (hidden for secrets) and help.
    static std::string Help();
};

template <typename T>
class Setting {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, int64_t> || std::is_same_v<T, int> ||
                      std::is_same_v<T, double> || std::is_same_v<T, bool>,
                  "settings are text, integers, floating-point numbers or flags");

public:
    Setting(std::string name, T defaultValue, std::string help, SettingFlags flags = SettingFlags::None);

    const std::string& Name() const { return name_; }
    const T& Default() const { return default_; }
    T Get() const;
    operator T() const { return Get(); }
    // Sets the value in the override layer (tests, and the program itself).
    void Override(const T& value) const;
    void ClearOverride() const;

private:
    std::string name_;
    T default_;
};

}  // namespace engine
