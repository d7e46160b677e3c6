/*
 * Keeps declared settings and four layers of raw text in one process-wide registry, and turns the
 * text into typed values on read. Setting constructors register a name, type and default;
 * LoadFile, LoadEnvironment, ParseFlags and Override each fill one layer. A read takes the text
 * from the highest layer holding the name, converts it, and falls back to the declared default if
 * that fails. Flags are recognised by declared names, so declarations must come before ParseFlags.
 * CheckAll and reads share one set of reported problems, and one mutex guards all of this state.
 */
#include "engine/services/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/services/Log.h"
#include "json/JToken.h"
#include "json/JsonReader.h"

namespace engine {
namespace {

// Must equal the number of Settings::Layer enumerators, because a layer's enum value is used
// directly as its array index.
constexpr size_t kLayerCount = 4;

// Declarations and layer texts are separate maps, so a layer may hold a name before it is
// declared, or one that never is. The transparent std::less<> lets string_view names be looked up
// without building a string.
struct Registry {
    // Recursive, so a thread already holding it can enter another function here that locks it too.
    std::recursive_mutex mutex;
    std::map<std::string, SettingInfo, std::less<>> declared;
    std::array<std::map<std::string, std::string, std::less<>>, kLayerCount> layers;
    // Set by LoadEnvironment and reset when that layer is cleared. While it is set, Declare
    // fetches the variable of a newly declared setting itself.
    bool environmentLoaded = false;
    // (name, layer, text) already reported as unconvertible, so a bad value logs once, not every read.
    std::set<std::string> reported;
};

// A function-local static is built on the first call, so Setting objects with static storage in
// other source files can register during start-up, whatever order they are initialised in.
Registry& State() {
    static Registry registry;
    return registry;
}

const char* LayerName(Settings::Layer layer) {
    switch (layer) {
        case Settings::Layer::File: return "settings file";
        case Settings::Layer::Environment: return "environment";
        case Settings::Layer::Flags: return "command line";
        case Settings::Layer::Override: return "override";
    }
    return "?";
}

// Returns a view into the caller's text, so the result must not outlive it. The unsigned char
// casts matter: std::isspace is undefined for negative char values, which bytes above 0x7F can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Ignores case and surrounding whitespace, so " Yes " is true. Anything outside the two word
// lists, such as "2" or an empty text, gives no value rather than false; ParseFlags relies on this
// to tell a bool's value from an ordinary argument.
std::optional<bool> ParseBool(std::string_view text) {
    std::string t = Lower(Trim(text));
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    return std::nullopt;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no leading plus, so "+5" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed and in range: as an int, "12" converts, but "12px" and "2.5"
    // stop early and give no value, and a number too large for T sets ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Strings are returned untouched, spaces included; bools and numbers go through the trimming
// parsers.
template <typename T>
std::optional<T> Convert(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else {
        return ParseNumber<T>(text);
    }
}

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, ec == std::errc() ? end : buf);
    }
}

template <typename T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, double>) return "float";
    else return "int";
}

// For example, "log-level" becomes PARK_LOG_LEVEL. The mapping cannot be reversed, since "a.b" and
// "a-b" both give PARK_A_B; callers therefore go from declared names to variables, not back.
std::string EnvironmentName(std::string_view name) {
    std::string out = "PARK_";
    for (char c : name) {
        if (c == '.' || c == '-') out += '_';
        else out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The highest layer holding `name`, with its text.
std::optional<std::pair<Settings::Layer, std::string>> Lookup(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The test decrements after comparing, so the unsigned index runs 3, 2, 1, 0 and stops without
    // wrapping. The text is returned as a copy, usable after the lock is released.
    for (size_t i = kLayerCount; i-- > 0;) {
        auto it = s.layers[i].find(name);
        if (it != s.layers[i].end()) return std::pair{static_cast<Settings::Layer>(i), it->second};
    }
    return std::nullopt;
}

bool IsSecret(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.declared.find(name);
    return it != s.declared.end() && it->second.secret;
}

namespace json = Plume::Data::Json;

// Where the reader gave up on `text`, as 1-based line and column (columns count characters).
// The reader reports no position, so find the shortest prefix that already fails for a reason
// other than ending early: reading is sequential, so every longer prefix fails there too.
std::pair<size_t, size_t> ErrorPosition(std::string_view text) {
    auto failsInside = [&](size_t n) {
        json::JsonReader reader(text.substr(0, n));
        try {
            while (reader.Read()) {
            }
            return false;
        } catch (const json::JsonException& e) {
            // The reader's message is the only thing that tells input that merely ended early from
            // a real error, so this phrase must match the reader's wording.
            return std::string_view(e.what()).find("doesn't evaluate to proper JSON") == std::string_view::npos;
        }
    };
    size_t low = 0, high = text.size();  // the answer lies in (low, high]
    if (!failsInside(high)) low = high = text.size() + 1;  // ended early: point just past the end
    // Keeps low at a length that does not fail inside and high at one that does, halving the gap
    // until they are neighbours. Every probe reads its prefix from the start, and about 20 probes
    // suffice for a megabyte.
    while (high - low > 1) {
        size_t mid = low + (high - low) / 2;
        if (failsInside(mid)) high = mid;
        else low = mid;
    }
    // A prefix length becomes a zero-based offset: if the shortest failing prefix has 6 bytes, the
    // reader stopped at offset 5, which is column 6 on the first line.
    size_t offset = std::min(high, text.size() + 1) - 1;  // the character the reader stopped at
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a multi-byte
            // character advances the column once.
            ++column;
        }
    }
    return {line, column};
}

// The JSON reader names a punctuation token by its character code ("Invalid token '44' ..."); the
// player reads the character itself ("Invalid token ','").
std::string ReadableJsonError(std::string_view message) {
    constexpr std::string_view kToken = "Invalid token '";
    const size_t at = message.find(kToken);
    if (at == std::string_view::npos) return std::string(message);
    const size_t digits = at + kToken.size();
    const size_t close = message.find('\'', digits);
    if (close == std::string_view::npos || close == digits) return std::string(message);
    int code = 0;
    auto [end, ec] = std::from_chars(message.data() + digits, message.data() + close, code);
    // The code is replaced only when the quoted part is entirely a number for a visible ASCII
    // character, 0x21 to 0x7E. Otherwise the message stays as it was, as with a quoted word or a
    // control code.
    if (ec != std::errc() || end != message.data() + close || code < 0x21 || code > 0x7e) return std::string(message);
    return std::string(message.substr(0, digits)) + static_cast<char>(code) + std::string(message.substr(close));
}

// Flattens one object level of the settings file into name -> text.
void Flatten(const json::JObject& object, const std::string& prefix, std::map<std::string, std::string>& out,
             const std::string& fileName) {
    for (const auto& entry : object.Entries()) {
        std::string name = prefix + std::string(entry.Key);
        const json::JToken& value = entry.Value;
        if (value.IsObject()) {
            // Each level adds its name and a dot, so {"a": {"b": {"c": 1}}} yields "a.b.c" with
            // the text "1". If a nested and a dotted spelling give the same name, the one visited
            // later wins.
            Flatten(*value.AsObject(), name + ".", out, fileName);
        } else if (value.IsValue()) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // An empty variant leaves the name out of the map, so lower layers or the
                    // default still apply; storing an empty text would hide them.
                    if constexpr (std::is_same_v<V, std::monostate>) return;
                    else if constexpr (std::is_same_v<V, std::string>) out[name] = v;
                    else out[name] = ToText(v);
                },
                value.AsValue());
        } else if (!value.IsNull()) {
            Log::Error("[Settings] " + fileName + ": " + name + " holds a list, not a setting value; ignored");
        }
    }
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& file) {
    // Cleared before anything can fail, so an early return never leaves values from a previously
    // loaded file behind.
    ClearLayer(Layer::File);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("[Settings] " + file.string() + " is not a file; its settings are ignored");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit, and is caught here instead
    // of passing as an empty file.
    if (!in.good() && !in.eof()) {
        Log::Error("[Settings] cannot read " + file.string() + "; its settings are ignored");
        return false;
    }
    json::JTokenPtr root;
    try {
        root = json::JToken::Parse(text);
    } catch (const std::exception& e) {
        // Parsing gives no position, so the text is read again to find it; this cost falls only on
        // malformed files.
        auto [line, column] = ErrorPosition(text);
        Log::Error("[Settings] " + file.string() + " line " + std::to_string(line) + ", column " +
                   std::to_string(column) + ": " + ReadableJsonError(e.what()) + "; its settings are ignored");
        return false;
    }
    if (!root) return true;  // empty, or comments only
    if (!root->IsObject()) {
        Log::Error("[Settings] " + file.string() + " holds no JSON object; its settings are ignored");
        return false;
    }
    // Values are gathered in a local map first, so data-dir can be dropped before anything reaches
    // the File layer.
    std::map<std::string, std::string> values;
    Flatten(*root->AsObject(), "", values, file.string());
    if (values.erase("data-dir"))
        Log::Warning("[Settings] " + file.string() + ": data-dir cannot be set from the file inside that folder");
    for (const auto& [name, value] : values) SetRaw(Layer::File, name, value);
    return true;
}

std::optional<std::string> Settings::Raw(std::string_view name) {
    auto found = Lookup(name);
    if (!found) return std::nullopt;
    return found->second;
}

// Stores the text without checking the name or its type, replacing any earlier text in that layer.
// A bad value shows up later, in CheckAll or on a read.
void Settings::SetRaw(Layer layer, std::string_view name, std::string_view value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.layers[static_cast<size_t>(layer)][std::string(name)] = std::string(value);
}

void Settings::ClearLayer(Layer layer) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.layers[static_cast<size_t>(layer)].clear();
    // Without this reset, a setting declared after the clear would put its variable back into the
    // emptied layer.
    if (layer == Layer::Environment) s.environmentLoaded = false;
}

// Declarations survive. Forgetting the reports means a bad value set again afterwards is logged
// again.
void Settings::ClearAll() {
    for (size_t i = 0; i < kLayerCount; ++i) ClearLayer(static_cast<Layer>(i));
    std::lock_guard lock(State().mutex);
    State().reported.clear();
}

void Settings::LoadEnvironment() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.layers[static_cast<size_t>(Layer::Environment)].clear();
    for (const auto& [name, info] : s.declared) {
        // A variable that is set but empty still counts as a value and hides the settings file: a
        // string setting reads as "", while a number fails to convert and reads as its default.
        if (const char* value = std::getenv(EnvironmentName(name).c_str()))
            s.layers[static_cast<size_t>(Layer::Environment)][name] = value;
    }
    // Settings declared later (a function's static) pick up their variable when they declare.
    s.environmentLoaded = true;
}

std::vector<std::string> Settings::ParseFlags(int argc, const char* const* argv) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            // The lone "--" is handed back along with everything after it, so the program can see
            // where its own arguments begin.
            for (; i < argc; ++i) rest.emplace_back(argv[i]);
            break;
        }
        if (arg.size() <= 2 || arg.substr(0, 2) != "--") {
            rest.emplace_back(arg);
            continue;
        }
        std::string_view body = arg.substr(2);
        size_t eq = body.find('=');
        std::string name(body.substr(0, eq));
        // The declaration is copied out under the lock, so the rest of the parsing can use it
        // after the lock is released.
        std::optional<SettingInfo> info;
        {
            auto& s = State();
            std::lock_guard lock(s.mutex);
            auto it = s.declared.find(name);
            if (it != s.declared.end()) info = it->second;
        }
        if (!info) {
            rest.emplace_back(arg);
            continue;
        }
        std::string value;
        // An explicit "=" always supplies the value, even an empty one: "--name=" stores "". Only
        // the first "=" splits, so "--a=b=c" gives "b=c".
        if (eq != std::string_view::npos) {
            value = std::string(body.substr(eq + 1));
        } else if (info->type == "bool") {
            // "--flag" alone switches it on; "--flag false" takes the next word only when it is one.
            if (i + 1 < argc && ParseBool(argv[i + 1])) value = argv[++i];
            else value = "true";
        } else if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
            value = argv[++i];
        } else {
            Log::Error("[Settings] --" + name + " needs a value");
            rest.emplace_back(arg);
            continue;
        }
        SetRaw(Layer::Flags, name, value);
    }
    return rest;
}

bool Settings::IsDeclared(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.declared.find(name) != s.declared.end();
}

namespace {

// Whether `text` converts to a setting of type `type` (SettingInfo::type).
bool Converts(const std::string& type, std::string_view text) {
    if (type == "string") return true;
    if (type == "bool") return ParseBool(text).has_value();
    if (type == "float") return ParseNumber<double>(text).has_value();
    // "int" covers 32- and 64-bit settings alike; a value beyond a 32-bit one's range is reported
    // when it is read.
    return ParseNumber<int64_t>(text).has_value();
}

}  // namespace

// Counts every problem on every call, while the reported set only keeps the log lines from
// repeating; a second call on unchanged state can return the same number and log nothing.
size_t Settings::CheckAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    size_t problems = 0;
    for (const auto& [name, text] : s.layers[static_cast<size_t>(Layer::File)]) {
        if (s.declared.count(name)) continue;
        ++problems;
        if (s.reported.insert("unknown\0file\0" + name).second)
            Log::Warning("[Settings] the settings file names no setting \"" + name + "\"; it is ignored");
    }
    // Collects the variable names that declared settings would use, then compares the process
    // environment with them. This works whether or not LoadEnvironment has run.
    std::set<std::string> known;
    for (const auto& [name, info] : s.declared) known.insert(EnvironmentName(name));
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view variable(*entry);
        variable = variable.substr(0, variable.find('='));
        if (variable.substr(0, 5) != "PARK_" || known.count(std::string(variable))) continue;
        ++problems;
        if (s.reported.insert("unknown\0environment\0" + std::string(variable)).second)
            Log::Warning("[Settings] the environment variable " + std::string(variable) +
                         " names no setting; it is ignored");
    }
    for (size_t layer = 0; layer < kLayerCount; ++layer) {
        for (const auto& [name, text] : s.layers[layer]) {
            auto it = s.declared.find(name);
            // Undeclared names have no type to check against and are skipped here.
            if (it == s.declared.end() || Converts(it->second.type, text)) continue;
            ++problems;
            // The same key as a read's report, so the value is reported once either way.
            std::string key = name + '\0' + std::to_string(layer) + '\0' + text;
            if (!s.reported.insert(std::move(key)).second) continue;
            const SettingInfo& info = it->second;
            Log::Error("[Settings] " + name + " from the " + LayerName(static_cast<Layer>(layer)) + ": " +
                       (info.secret ? std::string("the value (hidden)") : "\"" + text + "\"") + " is not a valid " +
                       info.type + "; using the default" + (info.secret ? std::string() : " " + info.defaultText));
        }
    }
    return problems;
}

void Settings::Declare(SettingInfo info) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.declared.find(info.name);
    // The first declaration wins. A later one under the same name changes nothing in the registry,
    // though its Setting object still keeps its own default for reads.
    if (it != s.declared.end()) {
        if (it->second.type != info.type || it->second.defaultText != info.defaultText)
            Log::Warning("[Settings] " + info.name + " is declared twice with different types or defaults");
        return;
    }
    if (s.environmentLoaded) {
        if (const char* value = std::getenv(EnvironmentName(info.name).c_str()))
            s.layers[static_cast<size_t>(Layer::Environment)][info.name] = value;
    }
    // The name is copied first because info is moved into the map in the same call that needs the
    // key.
    std::string name = info.name;
    s.declared.emplace(std::move(name), std::move(info));
}

// Returns copies, sorted by name because the map is, so callers can use them without holding the
// lock.
std::vector<SettingInfo> Settings::Declared() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<SettingInfo> out;
    for (const auto& [name, info] : s.declared) out.push_back(info);
    return out;
}

std::string Settings::Help() {
    // The rows point into the vector below, which must stay alive and unchanged until the text is
    // written.
    std::vector<std::pair<std::string, const SettingInfo*>> rows;
    auto all = Declared();
    size_t width = 0;
    for (const auto& info : all) {
        std::string left = "  --" + info.name + "=<" + info.type + ">";
        width = std::max(width, left.size());
        rows.emplace_back(std::move(left), &info);
    }
    std::ostringstream out;
    out << "Settings (flag --name=VALUE or --name VALUE, environment PARK_NAME with . and - as _, or settings.json in the data folder):\n";
    for (const auto& [left, info] : rows) {
        // Pads each left part to the longest one plus two spaces, so the help texts line up: with
        // a width of 20, an 11-character entry gets 11 spaces.
        out << left << std::string(width - left.size() + 2, ' ') << info->help;
        if (info->secret) out << " (default hidden)";
        else if (info->type == "string") out << " (default \"" << info->defaultText << "\")";
        else out << " (default " << info->defaultText << ")";
        out << " [" << EnvironmentName(info->name) << "]\n";
    }
    return out.str();
}

template <typename T>
Setting<T>::Setting(std::string name, T defaultValue, std::string help, SettingFlags flags)
    : name_(std::move(name)), default_(std::move(defaultValue)) {
    SettingInfo info;
    info.name = name_;
    info.defaultText = ToText(default_);
    info.help = std::move(help);
    info.type = TypeName<T>();
    info.secret = flags == SettingFlags::Secret;
    Settings::Declare(std::move(info));
}

// Looks at the highest layer only. If its text does not convert, the result is the default, not a
// lower layer's value: with 2 in the file and "abc" on the command line, an int setting reads as
// its default.
template <typename T>
T Setting<T>::Get() const {
    auto found = Lookup(name_);
    if (!found) return default_;
    if (auto value = Convert<T>(found->second)) return *value;
    // Name, layer and text are joined with NUL characters so the parts cannot run together. A
    // different bad text, or the same one in another layer, is a new key and is logged again.
    std::string key = name_ + '\0' + std::to_string(static_cast<int>(found->first)) + '\0' + found->second;
    bool first;
    {
        std::lock_guard lock(State().mutex);
        // Insertion tells atomically whether this is the first report, so of several threads
        // reading the same bad value only one logs it. The lock is released before logging.
        first = State().reported.insert(std::move(key)).second;
    }
    if (first) {
        bool secret = IsSecret(name_);
        Log::Error("[Settings] " + name_ + " from the " + LayerName(found->first) + ": " +
                   (secret ? std::string("the value (hidden)") : "\"" + found->second + "\"") + " is not a valid " +
                   TypeName<T>() + "; using the default" + (secret ? std::string() : " " + ToText(default_)));
    }
    return default_;
}

// The value goes through text like any other layer's, and hides the file, environment and flags
// until ClearOverride removes it.
template <typename T>
void Setting<T>::Override(const T& value) const {
    Settings::SetRaw(Settings::Layer::Override, name_, ToText(value));
}

template <typename T>
void Setting<T>::ClearOverride() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.layers[static_cast<size_t>(Settings::Layer::Override)].erase(name_);
}

// The member templates are defined in this source file, so other files can link only against the
// types instantiated here. A new type also needs the static_assert in the header and a fitting
// TypeName.
template class Setting<std::string>;
template class Setting<int64_t>;
template class Setting<int>;
template class Setting<double>;
template class Setting<bool>;

}  // namespace engine
