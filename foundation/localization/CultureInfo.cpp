#include "foundation/localization/CultureInfo.h"

#include <atomic>

namespace Plume::Localization {

namespace {

constexpr const char* kNbsp = "\xC2\xA0";         // U+00A0
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";  // U+202F

CultureInfo Make(const char* name, const char* decimal, const char* group, CultureInfo::PercentPattern percent,
                 const char* percentSpace = kNbsp) {
    CultureInfo c;
    c.Name = name;
    c.NumberDecimalSeparator = decimal;
    c.NumberGroupSeparator = group;
    c.Percent = percent;
    c.PercentSpace = percentSpace;
    return c;
}

using P = CultureInfo::PercentPattern;

const CultureInfo kInvariant = Make("", ".", ",", P::NumberSpacePercent, " ");

// The cultures of the languages the game knows.
const CultureInfo kCultures[] = {
    Make("en-US", ".", ",", P::NumberPercent),
    Make("zh-CN", ".", ",", P::NumberPercent),
    Make("zh-TW", ".", ",", P::NumberPercent),
    Make("fr-FR", ",", kNarrowNbsp, P::NumberSpacePercent, kNarrowNbsp),
    Make("vi-VN", ",", ".", P::NumberPercent),
    Make("ja-JP", ".", ",", P::NumberPercent),
    Make("ko-KR", ".", ",", P::NumberPercent),
    Make("de-DE", ",", ".", P::NumberSpacePercent),
    Make("ru-RU", ",", kNbsp, P::NumberSpacePercent),
    Make("pt-PT", ",", kNbsp, P::NumberPercent),
    Make("es-ES", ",", ".", P::NumberSpacePercent),
    Make("it-IT", ",", ".", P::NumberPercent),
    Make("nl-NL", ",", ".", P::NumberSpacePercent),
    Make("th-TH", ".", ",", P::NumberPercent),
};

std::atomic<const CultureInfo*> current{&kCultures[0]};

}  // namespace

const CultureInfo* CultureInfo::Find(std::string_view name) {
    for (const CultureInfo& c : kCultures) {
        if (c.Name == name) return &c;
    }
    return nullptr;
}

const CultureInfo& CultureInfo::Invariant() { return kInvariant; }

const CultureInfo& CultureInfo::Current() { return *current.load(std::memory_order_acquire); }

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    // Only the table's own cultures live for the whole run: the culture is looked up by name, so a
    // caller's temporary never becomes the current one. An unknown name gives en-US.
    const CultureInfo* found = culture.Name.empty() ? &kInvariant : Find(culture.Name);
    current.store(found ? found : &kCultures[0], std::memory_order_release);
}

}  // namespace Plume::Localization
