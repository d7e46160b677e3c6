/*
 * Loads a word list and masks listed words in the text of the game's name check. Ready starts the
 * load; its callback fills the list through SetWords and installs Tools::FilterWords, which calls
 * Filter on this module, and Destroy removes that hook again. Filter converts the text to UTF-16
 * units, looks for one word after another and masks each hit in the converted text. A later word
 * is therefore searched in text that earlier words have already masked.
 */
#include "client/core/WordFilterModule.h"

#include "engine/resources/Asset.h"
#include "engine/services/Log.h"
#include "foundation/resources/UResources.h"
#include "foundation/tools/Tools.h"
#include "json/Utf8.h"

namespace GameClient {

namespace {

namespace Utf8 = Plume::Data::Json::Utf8;

// UTF-8 to UTF-16 units; a byte that starts no sequence reads as U+FFFD.
std::u16string ToUnits(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        uint32_t cp = 0xFFFD;
        size_t length = Utf8::Decode(p, end, cp);
        if (length == 0) {
            cp = 0xFFFD;
            length = 1;
        }
        p += length;
        if (cp >= 0x10000) {
            // Code points above U+FFFF take two units: U+1F600 leaves 0xF600, whose upper ten bits
            // give 0xD83D and lower ten 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string FromUnits(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t cp = units[i];
        // Joins a pair only when both halves stand in order; D83D DE00 gives U+1F600 again. A lone
        // half goes to Append as it is.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        Utf8::Append(out, cp);
    }
    return out;
}

// One unit's simple lower-case mapping over the scripts with case: Latin, Greek, Cyrillic and the
// full-width Latin letters.
char16_t Fold(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);
    // Latin Extended-A: capital and small letters alternate, in two runs.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return static_cast<char16_t>(c | 1);
    // In these two runs the capitals are odd, so 0x139 becomes 0x13A. In the runs above they are
    // even and setting the lowest bit is enough: 0x100 becomes 0x101.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    if (c == 0x178) return 0xFF;
    return c;
}

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string RemoveAll(std::u16string text, std::u16string_view part) {
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

void WordFilterModule::Ready() {
    // The callbacks hold the module weakly: a load that ends after the module is gone installs
    // nothing, and a hook that outlives it returns its text unchanged.
    std::weak_ptr<WordFilterModule> weak = weak_from_this();
    Plume::Update::UResources::LoadAsync<engine::TextAsset>(
        kResource, [weak](std::shared_ptr<const engine::TextAsset> asset) {
            auto self = weak.lock();
            if (!self) return;
            if (asset)
                self->SetWords(asset->text());
            else
                engine::Log::Error("[WordFilter] the word list \"WordFilter\" did not load; no word is filtered");
            seamOwner_ = self.get();
            Tools::FilterWords = [weak](std::string_view text) {
                std::string result(text);
                if (auto module = weak.lock()) module->Filter(text, result);
                return result;
            };
        });
}

void WordFilterModule::Destroy() {
    // Only the module that installed the hook last may remove it, so a late Destroy of an old
    // module leaves a newer one's hook in place.
    if (seamOwner_ != this) return;
    seamOwner_ = nullptr;
    Tools::FilterWords = nullptr;
}

void WordFilterModule::SetWords(std::string_view text) {
    std::vector<std::u16string> words;
    size_t start = 0;
    // For the text bad, CR LF, ugly, the cut is at 3 and the next line starts at 5. The last piece
    // is added even when empty, so an empty text gives one empty word.
    while (true) {
        const size_t at = text.find("\r\n", start);
        words.push_back(ToUnits(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 2;
    }
    filterWords_ = std::move(words);
}

bool WordFilterModule::Filter(std::string_view content, std::string& result_str, int filter_deep, bool check_only,
                              bool bTrim, std::string_view replace_str) const {
    std::u16string text = ToUnits(content);
    if (bTrim) {
        size_t begin = 0;
        size_t end = text.size();
        while (begin < end && IsSpace(text[begin])) ++begin;
        while (end > begin && IsSpace(text[end - 1])) --end;
        text = text.substr(begin, end - begin);
        result_str = FromUnits(text);
    } else {
        result_str = std::string(content);
    }
    if (!filterWords_) return false;

    const std::u16string mask = ToUnits(replace_str);
    // The furthest step allowed from one letter to the next: the default depth of 1 gives 2, so
    // one foreign unit may stand between them. The word bad is found in b-ad at 0, 2 and 3, and
    // all four units are masked.
    const long gap = static_cast<long>(filter_deep) + 1;
    bool found = false;
    for (const std::u16string& word : *filterWords_) {
        // Mask text inside a listed word is dropped: with * as the mask, a*b is searched as ab,
        // and a word of masks alone is skipped as empty.
        const std::u16string key = RemoveAll(word, mask);
        if (key.empty()) continue;
        std::u16string folded = key;
        for (char16_t& c : folded) c = Fold(c);
        // Each search starts after the range the previous hit masked, so a mask is never read as part
        // of the same word again.
        size_t from = 0;
        while (true) {
            long last = static_cast<long>(from) - 1;
            long first = -1;
            bool match = true;
            for (size_t k = 0; k < folded.size(); ++k) {
                if (last + 1 >= static_cast<long>(text.size())) {
                    match = false;
                    break;
                }
                long pos = -1;
                for (size_t i = static_cast<size_t>(last + 1); i < text.size(); ++i) {
                    if (Fold(text[i]) == folded[k]) {
                        pos = static_cast<long>(i);
                        break;
                    }
                }
                if (pos < 0 || (k > 0 && pos - last > gap)) {
                    match = false;
                    break;
                }
                if (k == 0) first = pos;
                last = pos;
            }
            if (!match) break;
            if (check_only) return true;
            const size_t length = static_cast<size_t>(last - first + 1);
            std::u16string masked;
            masked.reserve(mask.size() * length);
            for (size_t i = 0; i < length; ++i) masked += mask;
            text.replace(static_cast<size_t>(first), length, masked);
            // The mask need not be one unit long: with a mask of two units, a hit of 3 units at 4
            // moves the start to 10.
            from = static_cast<size_t>(first) + masked.size();
            found = true;
        }
    }
    // Without a hit an untrimmed result keeps the input's own bytes. The way through UTF-16 would
    // alter malformed UTF-8, and a comparison with the input would then show a change.
    if (found) result_str = FromUnits(text);
    return found;
}

}  // namespace GameClient
