/*
 * Holds the state that all mapper calls share, and the part of the mapper that needs no templates.
 * One lazily built MapperState owns the fixed base exporters and importers, the custom ones that
 * callers register, the metadata caches and the shared writer. Look-ups in the tables that can
 * change hand out copies or shared pointers, so no table lock is held while an exporter or
 * importer runs. The Add functions settle races between threads by returning the entry that got in
 * first. The Detail functions turn values into invariant text for messages and keys, and parse key
 * and date text back.
 */
#include "json/JsonMapper.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>

#include "json/NumberText.h"
#include "json/Utf8.h"

namespace Plume::Data::Json {

namespace {

struct PairHash {
    size_t operator()(const std::pair<std::type_index, std::type_index>& p) const noexcept {
        return p.first.hash_code() * 31 + p.second.hash_code();
    }
};

using ImporterTable = std::unordered_map<std::type_index, std::unordered_map<std::type_index, ImporterFunc>>;

// The class-wide state, made on first use. Every cache is read under a shared lock and filled under
// its own exclusive lock; the first entry added for a type stays.
struct MapperState {
    // The base tables are filled by the constructor and not written again, so they need no lock of
    // their own.
    std::unordered_map<std::type_index, std::shared_ptr<const ExporterFunc>> base_exporters_table;
    // Entries are shared pointers so that an exporter found by one thread stays alive while it
    // runs, even if another thread replaces it or clears the table meanwhile.
    std::unordered_map<std::type_index, std::shared_ptr<const ExporterFunc>> custom_exporters_table;
    std::shared_mutex custom_exporters_lock;
    ImporterTable base_importers_table;
    std::unordered_map<std::type_index, std::unordered_map<std::type_index, std::shared_ptr<const ImporterFunc>>>
        custom_importers_table;
    std::shared_mutex custom_importers_lock;

    std::unordered_map<std::type_index, ArrayMetadata> array_metadata;
    std::shared_mutex array_metadata_lock;
    std::unordered_map<std::type_index, std::shared_ptr<const ObjectMetadata>> object_metadata;
    std::shared_mutex object_metadata_lock;
    std::unordered_map<std::type_index, std::shared_ptr<const std::vector<PropertyMetadata>>> type_properties;
    std::shared_mutex type_properties_lock;
    // Keyed by target type first, then source; a null entry records that the pair has no
    // conversion.
    std::unordered_map<std::type_index, std::unordered_map<std::type_index, Detail::ConvOp>> conv_ops;
    std::shared_mutex conv_ops_lock;

    // ToJson(obj, pretty) reuses this one writer. The mutex below is held from the construction of
    // a SharedWriter to its destruction and is not recursive, so an exporter that runs during such
    // a call must write through the writer it is given and not start another ToJson(obj, pretty).
    JsonWriter static_writer;
    std::mutex static_writer_lock;

    MapperState() {
        RegisterBaseExporters();
        RegisterBaseImporters();
    }

    template <class T, class F>
    void BaseExporter(F write) {
        // The key typeid(T) and the std::any content must agree: WriteValue packs the object as
        // std::reference_wrapper<const T>, and a cast to a different type would throw
        // std::bad_any_cast.
        base_exporters_table[typeid(T)] = std::make_shared<const ExporterFunc>(
            [write](const std::any& obj, JsonWriter& writer) {
                write(std::any_cast<std::reference_wrapper<const T>>(obj).get(), writer);
            });
    }
    template <class J, class T, class F>
    void BaseImporter(F convert) {
        // The std::any passed in must hold exactly J. FromScalar casts the result back to the
        // target type, so convert must return T itself and not a type that merely converts to it.
        base_importers_table[typeid(J)][typeid(T)] = [convert](const std::any& input) {
            return std::any(convert(std::any_cast<const J&>(input)));
        };
    }
    // A narrowing conversion that fails instead of wrapping.
    template <class J, class T>
    void NarrowingImporter() {
        BaseImporter<J, T>([](J value) {
            // std::in_range compares the true values whatever the signedness, so -1 is refused for
            // uint32_t and 300 for uint8_t, where a plain cast would give 4294967295 and 44.
            if (!std::in_range<T>(value)) Detail::ThrowOutOfRange(Detail::TypeName<T>());
            return static_cast<T>(value);
        });
    }

    void RegisterBaseExporters() {
        BaseExporter<uint8_t>([](uint8_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); });
        BaseExporter<int8_t>([](int8_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); });
        BaseExporter<int16_t>([](int16_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); });
        BaseExporter<uint16_t>([](uint16_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); });
        // Widened to 64 bits because the upper half of the range does not fit int32_t: 3000000000
        // would come out as -1294967296.
        BaseExporter<uint32_t>([](uint32_t v, JsonWriter& w) { w.Write(static_cast<uint64_t>(v)); });
        BaseExporter<uint64_t>([](uint64_t v, JsonWriter& w) { w.Write(v); });
        BaseExporter<char32_t>([](char32_t v, JsonWriter& w) { w.Write(Detail::ValueText(v)); });
        BaseExporter<std::chrono::sys_seconds>(
            [](std::chrono::sys_seconds v, JsonWriter& w) { w.Write(Detail::ValueText(v)); });
    }

    void RegisterBaseImporters() {
        NarrowingImporter<int32_t, uint8_t>();
        NarrowingImporter<int32_t, int8_t>();
        NarrowingImporter<int32_t, int16_t>();
        NarrowingImporter<int32_t, uint16_t>();
        NarrowingImporter<int32_t, uint32_t>();
        NarrowingImporter<int32_t, uint64_t>();
        BaseImporter<int32_t, int64_t>([](int32_t v) { return static_cast<int64_t>(v); });
        // A float holds whole numbers exactly only up to 2^24, so 16777217 arrives as 16777216.
        BaseImporter<int32_t, float>([](int32_t v) { return static_cast<float>(v); });
        BaseImporter<int32_t, double>([](int32_t v) { return static_cast<double>(v); });
        NarrowingImporter<int64_t, uint32_t>();
        // What the unsigned 64-bit exporter writes above the int range reads back.
        NarrowingImporter<int64_t, uint64_t>();
        BaseImporter<std::string, char32_t>([](const std::string& v) {
            char32_t c;
            if (!Detail::ParseCharKey(v, c)) throw JsonException("String must be exactly one character long.");
            return c;
        });
        BaseImporter<std::string, std::chrono::sys_seconds>([](const std::string& v) {
            std::chrono::sys_seconds date;
            if (!Detail::ParseDate(v, date))
                throw JsonException("String '" + v + "' was not recognized as a valid DateTime.");
            return date;
        });
    }
};

// A function-local static is built once, on the first call, even with several threads; that also
// lets other static initialisers register exporters before main.
MapperState& State() {
    static MapperState state;
    return state;
}

}  // namespace

// ---- tables and caches ----

JsonMapper::SharedWriter::SharedWriter() : writer(State().static_writer) { State().static_writer_lock.lock(); }
// Runs when an exception leaves ToJson as well, so a failed write does not keep the mutex locked.
JsonMapper::SharedWriter::~SharedWriter() { State().static_writer_lock.unlock(); }

void JsonMapper::SetCustomExporter(std::type_index type, ExporterFunc exporter) {
    MapperState& s = State();
    auto entry = std::make_shared<const ExporterFunc>(std::move(exporter));
    std::unique_lock lock(s.custom_exporters_lock);
    s.custom_exporters_table[type] = std::move(entry);
}

void JsonMapper::SetCustomImporter(std::type_index json, std::type_index target, ImporterFunc importer) {
    MapperState& s = State();
    auto entry = std::make_shared<const ImporterFunc>(std::move(importer));
    std::unique_lock lock(s.custom_importers_lock);
    s.custom_importers_table[json][target] = std::move(entry);
}

void JsonMapper::UnregisterExporters() {
    MapperState& s = State();
    std::unique_lock lock(s.custom_exporters_lock);
    s.custom_exporters_table.clear();
}

void JsonMapper::UnregisterImporters() {
    MapperState& s = State();
    std::unique_lock lock(s.custom_importers_lock);
    s.custom_importers_table.clear();
}

// Custom exporters come first, so a registered one overrides the base one for the same type. The
// lock is released before the caller runs the exporter, which may therefore write nested values
// that look up exporters again.
std::shared_ptr<const ExporterFunc> JsonMapper::FindExporter(std::type_index type) {
    MapperState& s = State();
    {
        std::shared_lock lock(s.custom_exporters_lock);
        auto it = s.custom_exporters_table.find(type);
        if (it != s.custom_exporters_table.end()) return it->second;
    }
    // The base table never changes after start.
    auto it = s.base_exporters_table.find(type);
    return it == s.base_exporters_table.end() ? nullptr : it->second;
}

// The returned pointer shares ownership, so UnregisterImporters cannot destroy an importer that
// FromScalar is still running.
std::shared_ptr<const ImporterFunc> JsonMapper::FindCustomImporter(std::type_index json, std::type_index target) {
    MapperState& s = State();
    std::shared_lock lock(s.custom_importers_lock);
    auto outer = s.custom_importers_table.find(json);
    if (outer == s.custom_importers_table.end()) return nullptr;
    auto inner = outer->second.find(target);
    return inner == outer->second.end() ? nullptr : inner->second;
}

// A plain pointer is enough here: the base table does not change after construction, so its
// entries stay where they are.
const ImporterFunc* JsonMapper::FindBaseImporter(std::type_index json, std::type_index target) {
    const ImporterTable& table = State().base_importers_table;
    auto outer = table.find(json);
    if (outer == table.end()) return nullptr;
    auto inner = outer->second.find(target);
    return inner == outer->second.end() ? nullptr : &inner->second;
}

std::optional<ArrayMetadata> JsonMapper::FindArrayMetadata(std::type_index type) {
    MapperState& s = State();
    std::shared_lock lock(s.array_metadata_lock);
    auto it = s.array_metadata.find(type);
    if (it == s.array_metadata.end()) return std::nullopt;
    return it->second;
}

ArrayMetadata JsonMapper::AddArrayMetadata(std::type_index type, const ArrayMetadata& built) {
    MapperState& s = State();
    std::unique_lock lock(s.array_metadata_lock);
    // try_emplace leaves an existing entry alone: when two threads build the same type at once,
    // both get the entry that was added first.
    return s.array_metadata.try_emplace(type, built).first->second;
}

std::shared_ptr<const ObjectMetadata> JsonMapper::FindObjectMetadata(std::type_index type) {
    MapperState& s = State();
    std::shared_lock lock(s.object_metadata_lock);
    auto it = s.object_metadata.find(type);
    return it == s.object_metadata.end() ? nullptr : it->second;
}

std::shared_ptr<const ObjectMetadata> JsonMapper::AddObjectMetadata(std::type_index type,
                                                                    std::shared_ptr<const ObjectMetadata> built) {
    MapperState& s = State();
    std::unique_lock lock(s.object_metadata_lock);
    // An entry is never replaced or erased, which the raw pointers kept by GetObjectMetadata
    // depend on; the same holds for the property lists below and GetTypeProperties.
    return s.object_metadata.try_emplace(type, std::move(built)).first->second;
}

std::shared_ptr<const std::vector<PropertyMetadata>> JsonMapper::FindTypeProperties(std::type_index type) {
    MapperState& s = State();
    std::shared_lock lock(s.type_properties_lock);
    auto it = s.type_properties.find(type);
    return it == s.type_properties.end() ? nullptr : it->second;
}

std::shared_ptr<const std::vector<PropertyMetadata>> JsonMapper::AddTypeProperties(
    std::type_index type, std::shared_ptr<const std::vector<PropertyMetadata>> built) {
    MapperState& s = State();
    std::unique_lock lock(s.type_properties_lock);
    return s.type_properties.try_emplace(type, std::move(built)).first->second;
}

// Looks under the shared lock first and takes the exclusive one only for a missing pair. Another
// thread may add the pair between the two locks, and try_emplace then returns that entry.
Detail::ConvOp JsonMapper::GetConvOp(std::type_index target, std::type_index source, Detail::ConvOp computed) {
    MapperState& s = State();
    {
        std::shared_lock lock(s.conv_ops_lock);
        auto outer = s.conv_ops.find(target);
        if (outer != s.conv_ops.end()) {
            auto inner = outer->second.find(source);
            if (inner != outer->second.end()) return inner->second;
        }
    }
    std::unique_lock lock(s.conv_ops_lock);
    return s.conv_ops[target].try_emplace(source, computed).first->second;
}

std::string JsonMapper::CantAssign(const std::string& value, const std::string& jsonType, const std::string& type) {
    return "Can't assign value '" + value + "' (type " + jsonType + ") to type " + type;
}

void JsonMapper::ThrowEndOfInput() { throw JsonException("Input doesn't evaluate to proper JSON text"); }

void JsonMapper::SkipValue(JsonReader& reader) {
    // Depth counts the containers still open. For [1,{"a":2}] it goes 1, 1, 2, 2, 2, 1, 0 and the
    // loop ends on the last bracket; a scalar leaves it at 0, so one Read is enough.
    int depth = 0;
    do {
        if (!reader.Read()) ThrowEndOfInput();
        switch (reader.Token()) {
            case JsonToken::ObjectStart:
            case JsonToken::ArrayStart: ++depth; break;
            case JsonToken::ObjectEnd:
            case JsonToken::ArrayEnd: --depth; break;
            default: break;
        }
    } while (depth > 0);
}

// ---- texts ----

namespace Detail {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; on failure
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ThrowOutOfRange(const std::string& typeName) {
    throw JsonException("Value was either too large or too small for a " + typeName + ".");
}

std::string ValueText(int64_t value) { return std::to_string(value); }
std::string ValueText(uint64_t value) { return std::to_string(value); }
std::string ValueText(float value) { return FormatFloat(value); }
std::string ValueText(double value) { return FormatDouble(value); }
std::string ValueText(bool value) { return value ? "true" : "false"; }

std::string ValueText(char32_t value) {
    std::string text;
    Utf8::Append(text, static_cast<uint32_t>(value));
    return text;
}

std::string ValueText(std::chrono::sys_seconds value) {
    // floor rounds towards the past for times before 1970, so the time of day is never negative:
    // one second before the epoch gives 12/31/1969 and 23:59:59.
    const auto days = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{value - days};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return buffer;
}

namespace {

// The result is a view into the caller's text. The casts to unsigned char are needed because
// std::isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

template <class N>
bool ParseWhole(std::string_view text, N& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12x parses as 12 but stops before the end, so it fails.
    return error == std::errc() && end == text.data() + text.size();
}

// Exactly `width` digits.
bool Digits(std::string_view text, size_t at, size_t width, int& value) {
    if (at + width > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

namespace {

// A whole number key; one too large for 64 bits is out of range for every key type.
template <class N>
bool ParseNumberKey(std::string_view text, N& value, const char* typeName) {
    text = Trimmed(text);
    // std::from_chars would report a minus sign in front of an unsigned number as malformed.
    // Parsing it as signed first tells a negative number such as -5, which is out of range, from
    // text such as -x, which is no number.
    if (std::is_unsigned_v<N> && !text.empty() && text.front() == '-') {
        int64_t negative;
        if (ParseWhole(text, negative)) ThrowOutOfRange(typeName);
        return false;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow throws here, while malformed text returns false and lets the caller word the error
    // with the key.
    if (error == std::errc::result_out_of_range) ThrowOutOfRange(typeName);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseIntegerKey(std::string_view text, int64_t& value) { return ParseNumberKey(text, value, "long"); }
bool ParseUnsignedKey(std::string_view text, uint64_t& value) { return ParseNumberKey(text, value, "ulong"); }

bool ParseBoolKey(std::string_view text, bool& value) {
    text = Trimmed(text);
    // Ignores case by lowering the text only, so word itself has to be lower case: " True " is
    // trimmed and matches true.
    auto same = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        }
        return true;
    };
    if (same("true")) value = true;
    else if (same("false")) value = false;
    else return false;
    return true;
}

// Exactly one code point, with no trimming, so a single space is a valid key. A letter followed by
// a separate combining mark is two code points and fails.
bool ParseCharKey(std::string_view text, char32_t& value) {
    if (text.empty()) return false;
    uint32_t codePoint = 0;
    const size_t length = Utf8::Decode(text.data(), text.data() + text.size(), codePoint);
    if (length == 0 || length != text.size()) return false;
    value = static_cast<char32_t>(codePoint);
    return true;
}

bool ParseDate(std::string_view text, std::chrono::sys_seconds& value) {
    // MM/dd/yyyy HH:mm:ss, as the exporter writes it.
    int month, day, year, hour, minute, second;
    // The length test must come first, as it makes the indexing up to text[16] and the digit reads
    // below valid.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    if (!Digits(text, 0, 2, month) || !Digits(text, 3, 2, day) || !Digits(text, 6, 4, year) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return false;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() refuses dates such as 02/30 and month 00; the time parts need their own limits
    // because std::chrono::hours would take 25 as a duration and roll over into the next day.
    if (!date.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) return false;
    value = std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
            std::chrono::seconds{second};
    return true;
}

}  // namespace Detail

}  // namespace Plume::Data::Json
