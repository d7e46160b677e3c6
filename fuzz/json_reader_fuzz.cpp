// Parses any bytes; checks that the one-pass reading gives the tree (or the error) of the token by
// token reading, under each of the reader's options; when they parse, writes the tree, parses the
// text again and checks that the two trees agree, and that the tree's own compact writer gives the
// streaming writer's text. Floats are written with 7 significant digits and doubles with 15, and a number with
// a fraction reads back as a float when it fits, so numbers with a fraction are compared by value
// within that precision rather than by class.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"
#include "json/JsonException.h"
#include "json/TreeBuilder.h"

using namespace Plume::Data::Json;

namespace {

[[noreturn]] void Mismatch(const char* what, const JToken& a, const JToken& b) {
    std::fprintf(stderr, "round trip mismatch (%s): %s vs %s\n", what, a.ToString().c_str(), b.ToString().c_str());
    std::abort();
}

bool IsFraction(JKind kind) { return kind == JKind::Float || kind == JKind::Double; }

bool CloseEnough(const JToken& a, const JToken& b) {
    const double x = a.AsDouble();
    const double y = b.AsDouble();
    if (x == y) return true;
    const bool anyFloat = a.Kind() == JKind::Float || b.Kind() == JKind::Float;
    const double relative = anyFloat ? 1e-6 : 1e-14;
    const double scale = std::fmax(std::fabs(x), std::fabs(y));
    // Values below the float range's normal numbers carry fewer digits.
    return std::fabs(x - y) <= relative * scale || std::fabs(x - y) < 1e-44;
}

void CompareTrees(const JToken& first, const JToken& second) {
    std::vector<std::pair<const JToken*, const JToken*>> pending = {{&first, &second}};
    while (!pending.empty()) {
        auto [a, b] = pending.back();
        pending.pop_back();
        if (IsFraction(a->Kind()) && IsFraction(b->Kind())) {
            if (!CloseEnough(*a, *b)) Mismatch("number", *a, *b);
            continue;
        }
        if (a->Kind() != b->Kind()) Mismatch("kind", *a, *b);
        if (a->Kind() == JKind::Object) {
            const auto& x = static_cast<const JObject&>(*a);
            const auto& y = static_cast<const JObject&>(*b);
            if (x.Count() != y.Count()) Mismatch("size", *a, *b);
            auto yi = y.Entries().begin();
            for (auto entry : x.Entries()) {
                auto other = *yi;
                if (entry.Key != other.Key) Mismatch("key", *a, *b);
                pending.push_back({&entry.Value, &other.Value});
                ++yi;
            }
        } else if (a->Kind() == JKind::Array) {
            const auto& x = static_cast<const JArray&>(*a);
            const auto& y = static_cast<const JArray&>(*b);
            if (x.Count() != y.Count()) Mismatch("size", *a, *b);
            auto yi = y.begin();
            for (const JToken& item : x) {
                pending.push_back({&item, &*yi});
                ++yi;
            }
        } else if (!a->Equals(*b)) {
            Mismatch("value", *a, *b);
        }
    }
}

// Exactly the same tree: classes, names, keys and values (numbers by their bits).
bool Same(const JToken& a, const JToken& b) {
    if (a.Kind() != b.Kind() || a.HasName() != b.HasName() || a.Name() != b.Name()) return false;
    switch (a.Kind()) {
        case JKind::Float: {
            const float x = a.AsFloat(), y = b.AsFloat();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case JKind::Double: {
            const double x = a.AsDouble(), y = b.AsDouble();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case JKind::Object: {
            const auto& x = static_cast<const JObject&>(a);
            const auto& y = static_cast<const JObject&>(b);
            if (x.Count() != y.Count()) return false;
            auto yi = y.Entries().begin();
            for (auto entry : x.Entries()) {
                auto other = *yi;
                if (entry.Key != other.Key || !Same(entry.Value, other.Value)) return false;
                ++yi;
            }
            return true;
        }
        case JKind::Array: {
            const auto& x = static_cast<const JArray&>(a);
            const auto& y = static_cast<const JArray&>(b);
            if (x.Count() != y.Count()) return false;
            auto yi = y.begin();
            for (const JToken& item : x) {
                if (!Same(item, *yi)) return false;
                ++yi;
            }
            return true;
        }
        default: return a.Equals(b);
    }
}

template <class Read>
JTokenPtr ReadOrError(Read read, std::string_view text, bool comments, bool singleQuotes, std::string& error) {
    try {
        return read(text, comments, singleQuotes);
    } catch (const JsonException& e) {
        error = e.what();
        return {};
    }
}

void CheckOnePassReading(std::string_view text) {
    for (int options = 0; options < 4; ++options) {
        const bool comments = (options & 1) == 0;
        const bool singleQuotes = (options & 2) == 0;
        std::string wholeError, tokensError;
        JTokenPtr whole = ReadOrError(Detail::ReadDocument, text, comments, singleQuotes, wholeError);
        JTokenPtr tokens = ReadOrError(Detail::ReadDocumentByTokens, text, comments, singleQuotes, tokensError);
        if (wholeError != tokensError || !whole != !tokens || (whole && !Same(*whole, *tokens))) {
            std::fprintf(stderr, "one-pass and token readings differ (options %d): [%s] [%s]\n%s\n%s\n", options,
                         wholeError.c_str(), tokensError.c_str(), whole ? whole->ToString().c_str() : "-",
                         tokens ? tokens->ToString().c_str() : "-");
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckOnePassReading(text);
    JTokenPtr first;
    try {
        first = JToken::Parse(text);
    } catch (const JsonException&) {
        return 0;
    }
    if (!first) return 0;
    std::string written = first->ToString();
    std::string streamed;
    {
        JsonWriter writer(&streamed);
        first->Write(writer);
    }
    if (streamed != written) {
        std::fprintf(stderr, "compact texts differ:\n%s\n%s\n", written.c_str(), streamed.c_str());
        std::abort();
    }
    JTokenPtr second;
    try {
        second = JToken::Parse(written);
    } catch (const JsonException& e) {
        std::fprintf(stderr, "written text does not parse: %s\n%s\n", e.what(), written.c_str());
        std::abort();
    }
    if (!second) std::abort();
    CompareTrees(*first, *second);
    // The pretty form reads back the same way.
    JTokenPtr third = JToken::Parse(first->ToFormatString());
    CompareTrees(*first, *third);
    return 0;
}
