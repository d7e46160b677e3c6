// The player's texts: formats any text with a few arguments in several cultures, and reads any bytes
// as a text table, then looks every key up with those arguments. The input is lines: the first is
// the format text, each of the next ones (at most kMaxArgs) an argument, written
//   i:-42  u:18446744073709551615  f:2.5  d:1e308  b:1  c:x  n:   (anything else is a text)
// A numeric line that does not parse is taken as a text. The whole input is also the table text.
// Only FormatException (formatting) and TextTableError (the table) may come out, and a format text
// whose braces are all doubled formats to the text itself.
//
// An alignment may pad a place to 999,999 characters, so a few kilobytes of places ask for hundreds of
// megabytes of spaces: slow, not wrong. Inputs whose alignments add up to more than kMaxPadding are
// passed over, so the fuzzer spends its time on the rest.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"
#include "foundation/localization/CultureInfo.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/StringFormat.h"

using namespace Plume::Localization;

namespace {

constexpr size_t kMaxArgs = 4;
constexpr uint64_t kMaxPadding = 1 << 16;

// The sum of every number after a ',' (and spaces and a '-'): at least the sum of the alignments.
uint64_t PaddingAskedFor(std::string_view text) {
    uint64_t total = 0;
    for (size_t i = text.find(','); i != std::string_view::npos; i = text.find(',', i)) {
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '-')) ++i;
        uint64_t width = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && width <= kMaxPadding) {
            width = width * 10 + static_cast<uint64_t>(text[i++] - '0');
        }
        total += width;
        if (total > kMaxPadding) break;
    }
    return total;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

FormatArg ToArg(std::string_view line) {
    if (line.size() >= 2 && line[1] == ':') {
        std::string_view body = line.substr(2);
        int64_t i = 0;
        uint64_t u = 0;
        float f = 0;
        double d = 0;
        switch (line[0]) {
        case 'i': if (ParseNumber(body, i)) return FormatArg(i); break;
        case 'u': if (ParseNumber(body, u)) return FormatArg(u); break;
        case 'f': if (ParseNumber(body, f)) return FormatArg(f); break;
        case 'd': if (ParseNumber(body, d)) return FormatArg(d); break;
        case 'b': return FormatArg(body == "1" || body == "true");
        case 'c': if (body.size() == 1) return FormatArg(body[0]); break;
        case 'n': return FormatArg();
        default: break;
        }
    }
    return FormatArg(line);
}

// "{" and "}" doubled, so the text formats to itself.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

void FormatIn(const CultureInfo& culture, std::string_view format, const std::vector<FormatArg>& args) {
    try {
        (void)StringFormat::Format(culture, format, args);
    } catch (const FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (PaddingAskedFor(input) > kMaxPadding) return 0;
    size_t end = input.find('\n');
    const std::string_view format = input.substr(0, end);
    std::vector<FormatArg> args;
    while (end != std::string_view::npos && args.size() < kMaxArgs) {
        size_t start = end + 1;
        end = input.find('\n', start);
        args.push_back(ToArg(input.substr(start, end == std::string_view::npos ? end : end - start)));
    }

    for (const char* name : {"en-US", "fr-FR"}) FormatIn(*CultureInfo::Find(name), format, args);
    FormatIn(CultureInfo::Invariant(), format, args);
    for (const FormatArg& arg : args) {
        try {
            (void)StringFormat::FormatValue(CultureInfo::Invariant(), arg, format);
        } catch (const FormatException&) {
        }
    }
    const std::string escaped = Escaped(format);
    const std::string same = StringFormat::Format(CultureInfo::Invariant(), escaped, args);
    if (same != format) {
        std::fprintf(stderr, "a format with doubled braces does not give its text back: \"%s\" -> \"%s\"\n",
                     escaped.c_str(), same.c_str());
        std::abort();
    }

    LocalizedDict::UnLoad();
    try {
        LocalizedDict::LoadText("Fuzz/Texts", input);
    } catch (const TextTableError&) {
        return 0;
    }
    std::vector<std::string> keys;
    for (const auto& [key, text] : LocalizedDict::Ins().Dict) keys.push_back(key);
    for (const std::string& key : keys) {
        (void)LocalizedDict::Localized(key);
        (void)LocalizedDict::Localized(key, args);
    }
    LocalizedDict::UnLoad();
    return 0;
}
