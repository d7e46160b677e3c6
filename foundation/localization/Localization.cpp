/*
 * Holds the one current language and keeps the number culture in step with it. SetLanguage is the
 * normal way to change the state: it stores the language, sets the culture and then tells the
 * listeners. SystemLang only works out a language, so its result has to be handed to SetLanguage
 * to take effect. Resource folders are derived from the enum names through LanguagePath, which
 * ConvertAssetPath reaches by way of PathOf.
 */
#include "foundation/localization/Localization.h"

#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "foundation/localization/CultureInfo.h"
#include "foundation/resources/UResources.h"

namespace Plume::Localization {

using engine::Log;

Localization::LanguageChangedEvent Localization::OnLanguageChanged;

namespace {

// A function-local static is built on first use, so the language can be read at any point of
// start-up; until it is set, it is unkonwn.
LanguageEnum& Current() {
    static LanguageEnum language = LanguageEnum::unkonwn;
    return language;
}

// Keeps a text from a file fit for one log line.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    size_t n = 0;
    for (char c : text) {
        // Counts bytes, not characters: 64 are kept, and a 65th adds "..." and ends the loop.
        if (++n > 64) {
            out += "...";
            break;
        }
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    return out + "\"";
}

// Chinese without a stated script counts as simplified. A device language with no case of its own
// falls out of the switch and gives unkonwn.
LanguageEnum FromDevice(engine::SystemLanguage device) {
    using S = engine::SystemLanguage;
    switch (device) {
    case S::Chinese:
    case S::ChineseSimplified: return LanguageEnum::zh;
    case S::ChineseTraditional: return LanguageEnum::zht;
    case S::English: return LanguageEnum::en;
    case S::French: return LanguageEnum::fr;
    case S::Vietnamese: return LanguageEnum::vi;
    case S::Japanese: return LanguageEnum::jp;
    case S::Korean: return LanguageEnum::kr;
    case S::German: return LanguageEnum::de;
    case S::Russian: return LanguageEnum::ru;
    case S::Portuguese: return LanguageEnum::pt;
    case S::Spanish: return LanguageEnum::es;
    case S::Italian: return LanguageEnum::it;
    case S::Dutch: return LanguageEnum::nl;
    case S::Thai: return LanguageEnum::th;
    case S::Unknown: break;
    }
    return LanguageEnum::unkonwn;
}

}  // namespace

size_t Localization::LanguageChangedEvent::Add(LanguageChange listener) {
    // Ids start at 1 and go on counting after Remove and Clear, so an old id cannot remove a
    // listener added later, and 0 can serve as "no listener".
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
}

bool Localization::LanguageChangedEvent::Remove(size_t id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->first == id) {
            listeners_.erase(it);
            return true;
        }
    }
    return false;
}

void Localization::LanguageChangedEvent::Raise(LanguageEnum old, LanguageEnum newer) const {
    // Runs over a copy, because a listener calling Add or Remove would otherwise invalidate the
    // iterators of this loop.
    auto listeners = listeners_;
    for (const auto& entry : listeners) {
        if (entry.second) entry.second(old, newer);
    }
}

LanguageEnum Localization::Language() { return Current(); }

void Localization::SetLanguage(LanguageEnum language) {
    Log::Info("设置语言:" + ToString(language));
    // Stored before the listeners run, so one that calls Language() or loads a resource already
    // gets the new language; the old one reaches it only as an argument.
    LanguageEnum old = std::exchange(Current(), language);
    const CultureInfo* culture = nullptr;
    auto it = CultureInfos().find(language);
    if (it != CultureInfos().end()) culture = CultureInfo::Find(it->second);
    // The fallback covers both a language without a row and a culture name Find does not know. The
    // result for "en-US" is dereferenced unchecked, so that culture must stay available.
    CultureInfo::SetCurrent(culture ? *culture : *CultureInfo::Find("en-US"));
    if (!OnLanguageChanged.Empty()) OnLanguageChanged.Raise(old, language);
}

const std::map<LanguageEnum, std::string>& Localization::CultureInfos() {
    static const std::map<LanguageEnum, std::string> cultures = {
        {LanguageEnum::zh, "zh-CN"}, {LanguageEnum::zht, "zh-TW"}, {LanguageEnum::en, "en-US"},
        {LanguageEnum::fr, "fr-FR"}, {LanguageEnum::vi, "vi-VN"},  {LanguageEnum::jp, "ja-JP"},
        {LanguageEnum::kr, "ko-KR"}, {LanguageEnum::de, "de-DE"},  {LanguageEnum::ru, "ru-RU"},
        {LanguageEnum::pt, "pt-PT"}, {LanguageEnum::es, "es-ES"},  {LanguageEnum::it, "it-IT"},
        {LanguageEnum::nl, "nl-NL"}, {LanguageEnum::th, "th-TH"},
    };
    return cultures;
}

const std::map<LanguageEnum, std::string>& Localization::LanguagePath() {
    static const std::map<LanguageEnum, std::string> paths = [] {
        std::map<LanguageEnum, std::string> map;
        for (LanguageEnum language : AllLanguages()) {
            // An empty folder makes the localized path equal to the bare one, which LResources
            // relies on to skip a second try.
            map[language] = language == LanguageEnum::unkonwn ? std::string() : ToString(language) + "/";
        }
        return map;
    }();
    return paths;
}

std::string Localization::PathOf(LanguageEnum language) {
    auto it = LanguagePath().find(language);
    return it == LanguagePath().end() ? std::string() : it->second;
}

LanguageEnum Localization::SystemLang() {
    // Read through UResources rather than LResources, whose folder depends on the language still
    // being determined here.
    auto request = Update::UResources::LoadStreamingAsset("language.txt");
    if (request->Ok()) {
        std::string_view text = request->text();
        // The UTF-8 byte order mark is not among the white space ParseLanguage trims, so a file
        // starting with it would match no name.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        // Case matters here: "zht" is accepted, "ZHT" is not. A file saying "unkonwn" or "0" also
        // counts as an answer, and the device is not asked.
        if (auto language = ParseLanguage(text, false)) {
            Log::Info("language.txt " + Quoted(text) + ": " + ToString(*language));
            return *language;
        }
        Log::Error("language.txt " + Quoted(text) + " names no language; the device language is used");
    }
    std::string device = engine::Device::Language();
    LanguageEnum language = FromDevice(engine::Device::SystemLanguageOf(device));
    Log::Info("device language " + device + ": " + ToString(language));
    return language;
}

// Writes the state directly instead of calling SetLanguage, so the listeners are dropped without
// being notified.
void Localization::Reset() {
    Current() = LanguageEnum::unkonwn;
    CultureInfo::SetCurrent(*CultureInfo::Find("en-US"));
    OnLanguageChanged.Clear();
}

}  // namespace Plume::Localization
