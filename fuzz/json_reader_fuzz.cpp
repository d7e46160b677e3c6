// Parses any bytes; when they parse, writes the tree, parses the text again and checks that the two
// trees agree, and that the tree's own compact writer gives the streaming writer's text. Floats are written with 7 significant digits and doubles with 15, and a number with
// a fraction reads back as a float when it fits, so numbers with a fraction are compared by value
// within that precision rather than by class.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"
#include "json/JsonException.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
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
