// Reads any bytes into a record of every member kind the object mapper knows. Only the mapper's and
// the reader's own errors (JsonException) may leave a read; whatever was read writes out again, and
// that text reads back. Doubles are left out of the record: a double written
// with a fraction reads back as a float, which fills float members only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/JsonMapper.h"

using namespace Plume::Data::Json;

namespace {

enum class Kind : int64_t { Minus = -1, One = 1 };
enum class Small : uint8_t { A = 1 };

struct Inner {
    int32_t x = 0;
    std::optional<std::string> label;
    std::vector<std::shared_ptr<Inner>> children;
    static void JsonMembers(JsonMemberList<Inner>& m) {
        m.Field("x", &Inner::x);
        m.Field("label", &Inner::label);
        m.Field("children", &Inner::children);
    }
};

struct Record {
    int32_t i = 0;
    int64_t l = 0;
    float f = 0;
    std::string s;
    bool b = false;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    char32_t c = 0;
    std::chrono::sys_seconds date{};
    Kind kind = Kind::One;
    Small small = Small::A;
    std::vector<int32_t> numbers;
    std::deque<std::string> names;
    std::list<float> values;
    std::map<int32_t, Inner> byId;
    std::unordered_map<std::string, std::vector<bool>> flags;
    OrderedDictionary<uint16_t, std::optional<int64_t>> ordered;
    std::unique_ptr<Inner> inner;
    int32_t prop = 0;
    int32_t Prop() const { return prop; }
    void SetProp(int32_t v) { prop = v; }

    static void JsonMembers(JsonMemberList<Record>& m) {
        m.Property("Prop", &Record::Prop, &Record::SetProp);
        m.Field("i", &Record::i);
        m.Field("l", &Record::l);
        m.Field("f", &Record::f);
        m.Field("s", &Record::s);
        m.Field("b", &Record::b);
        m.Field("u8", &Record::u8);
        m.Field("i16", &Record::i16);
        m.Field("u32", &Record::u32);
        m.Field("u64", &Record::u64);
        m.Field("c", &Record::c);
        m.Field("date", &Record::date);
        m.Field("kind", &Record::kind);
        m.Field("small", &Record::small);
        m.Field("numbers", &Record::numbers);
        m.Field("names", &Record::names);
        m.Field("values", &Record::values);
        m.Field("byId", &Record::byId);
        m.Field("flags", &Record::flags);
        m.Field("ordered", &Record::ordered);
        m.Field("inner", &Record::inner);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Record record;
    try {
        record = JsonMapper::ToObject<Record>(text);
    } catch (const JsonException&) {
        return 0;
    }
    std::string written;
    try {
        written = JsonMapper::ToJson(record);
    } catch (const JsonException& e) {
        // Only what nests deeper than the mapper writes may fail.
        if (std::string_view(e.what()).find("Max allowed object depth") == std::string_view::npos) {
            std::fprintf(stderr, "a record read could not be written: %s\n", e.what());
            std::abort();
        }
        return 0;
    }
    try {
        (void)JsonMapper::ToObject<Record>(written);
    } catch (const JsonException& e) {
        std::fprintf(stderr, "a written record does not read back: %s\n%s\n", e.what(), written.c_str());
        std::abort();
    }
    return 0;
}
