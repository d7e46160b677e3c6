/*
 * Helpers that hold no state but two hooks, FilterWords and ShowTip, which are set from outside
 * and tested before they are called, because calling an empty std::function throws. CheckName
 * passes a name through the filter, then measures it with TextUnits, and reports a refusal through
 * Tip. TimeLeft and DeadLine count from the same local-time origin, so a value from DeadLine can
 * later be passed to TimeLeft.
 */
#include "foundation/tools/Tools.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"

std::function<std::string(std::string_view)> Tools::FilterWords;
std::function<void(const std::string&)> Tools::ShowTip;

namespace {

// 2020-01-01 00:00:00 UTC.
constexpr int64_t kEpoch2020 = 1577836800;

void Tip(std::string_view key) {
    const std::string text = Plume::Localization::LocalizedUtil::T(key);
    if (Tools::ShowTip) {
        Tools::ShowTip(text);
    } else {
        engine::Log::Info("[Tools] tip " + text);
    }
}

// At UTC+8, the moment 2020-01-01 00:00:00 UTC gives 28800, since the local clock already shows
// 08:00.
int64_t SecondsSince2020Local() {
    return engine::Clock::UnixSeconds() + engine::Clock::UtcOffsetSeconds() - kEpoch2020;
}

}  // namespace

std::string Tools::TimeFormat(int64_t seconds) {
    if (seconds < 1) return "00:00:00";
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t secs = seconds % 60;
    std::string out;
    // 36000 is ten hours: 35999 gives "09:59:59", 36000 gives "10:00:00".
    if (seconds < 36000) out += '0';
    out += std::to_string(hours);
    out += ':';
    if (minutes < 10) out += '0';
    out += std::to_string(minutes);
    out += ':';
    if (secs < 10) out += '0';
    out += std::to_string(secs);
    return out;
}

std::vector<int>& Tools::Shuffle(std::vector<int>& data) {
    const int n = static_cast<int>(data.size());
    if (n < 2) return data;
    engine::Random& random = engine::Random::Default();
    for (int i = 1; i < n; ++i) {
        // Place i - 1 is drawn from itself and the places after it, so places already filled are
        // not touched again.
        const int r = random.Range(i - 1, n);
        if (data[r] != data[i - 1]) std::swap(data[r], data[i - 1]);
    }
    return data;
}

// A three-byte character counts 1 and a four-byte one 2; the text is taken to be valid UTF-8.
size_t Tools::TextUnits(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // a four-byte sequence is a surrogate pair
    }
    return units;
}

bool Tools::CheckName(std::string_view inputStr, int NameLen) {
    using Plume::Localization::LString;
    if (FilterWords) {
        const std::string filtered = FilterWords(inputStr);
        if (filtered != inputStr) {
            Tip(LString::baohanweiguizifu);
            return false;
        }
    } else {
        // Names are checked before the word filter has loaded its list: the length is still checked.
        engine::Log::Error("[Tools] CheckName: the word filter is not ready, the name is not filtered");
    }
    // The sign is tested first, since the cast would turn -1 into a huge limit; a negative NameLen
    // therefore refuses every name.
    if (NameLen >= 0 && TextUnits(inputStr) <= static_cast<size_t>(NameLen)) return true;
    Tip(LString::mingziguochang);
    return false;
}

int64_t Tools::TimeLeft(int64_t deadline) { return std::max<int64_t>(deadline - SecondsSince2020Local(), 0); }

// A negative duration counts as 0, so the deadline is never earlier than now.
int64_t Tools::DeadLine(int64_t seconds) { return SecondsSince2020Local() + std::max<int64_t>(seconds, 0); }

void Tools::SetAlphaLow(engine::GameObject* root, float alpha) {
    if (!root) return;
    for (engine::Graphic* graphic : root->GetComponentsInChildren<engine::Graphic>()) {
        engine::Color colour = graphic->color();
        colour.a = alpha;
        graphic->SetColor(colour);
    }
}

void Tools::SetColor(engine::GameObject* root, const engine::Color& colour) {
    if (!root) return;
    for (engine::Graphic* graphic : root->GetComponentsInChildren<engine::Graphic>()) graphic->SetColor(colour);
}
