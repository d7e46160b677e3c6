/*
 * Reads and writes JSON documents in the preference store and remembers which keys held text that
 * could not be read. GetJson and the HasJson overload that hands out text mark such a key through
 * Unreadable. SaveJson then consults that record: under a DefaultsCapture it notes the text as
 * defaults, and afterwards it skips saves equal to them until a different text arrives. The record
 * is one process-wide state, so all modules share it.
 */
#include "foundation/modules/BaseModJson.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/services/Log.h"
#include "engine/resources/Resources.h"
#include "json/JsonException.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace UI {

namespace {

using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;
using Plume::Security::PlayerPrefsAES;

struct HeldKey {
    // Empty until a save under a DefaultsCapture fills it.
    std::optional<std::string> defaults;  // the text saved from the module's defaults
};

struct HeldState {
    std::map<std::string, HeldKey, std::less<>> keys;
    // A count rather than a flag, so captures may nest.
    int capturing = 0;
};

HeldState& held() {
    static HeldState state;
    return state;
}

Plume::Data::Json::JTokenPtr Unreadable(std::string_view key, const char* why) {
    HeldState& s = held();
    // Only the first failure for a key logs and keeps the damaged text; repeated reads just get
    // another empty object.
    if (s.keys.find(key) == s.keys.end()) {
        s.keys.emplace(std::string(key), HeldKey{});
        engine::Log::Error("[BaseMod] saved document \"" + std::string(key) + "\" is unreadable (" + why +
                           "); starting from defaults and keeping the stored text until the data changes");
        PlayerPrefsAES::KeepDamaged(key);
    }
    return JObject::New();
}

}  // namespace

BaseModJson::JTokenPtr BaseModJson::GetJson(std::string_view key) {
    std::string text;
    try {
        text = PlayerPrefsAES::GetString(key, "");
    } catch (const Plume::Security::CryptoError& e) {
        return Unreadable(key, e.what());
    }
    if (text.empty()) return JObject::New();
    JTokenPtr token;
    try {
        token = JToken::Parse(text);
    } catch (const Plume::Data::Json::JsonException& e) {
        return Unreadable(key, e.what());
    }
    if (!token) return JObject::New();
    return token;
}

bool BaseModJson::HasJson(std::string_view key) {
    try {
        return !PlayerPrefsAES::GetString(key, "").empty();
    } catch (const Plume::Security::CryptoError&) {
        // Unlike the overload below, this check neither logs nor holds the key.
        return true;
    }
}

bool BaseModJson::HasJson(std::string_view key, std::string& json) {
    try {
        json = PlayerPrefsAES::GetString(key, "");
    } catch (const Plume::Security::CryptoError& e) {
        json.clear();
        Unreadable(key, e.what());
        return false;
    }
    return !json.empty();
}

void BaseModJson::SaveJson(std::string_view key, const JToken& token) {
    std::string text = token.ToString();
    HeldState& s = held();
    if (auto it = s.keys.find(key); it != s.keys.end()) {
        if (s.capturing > 0) {
            // The first captured text stays; later captures do not replace it.
            if (!it->second.defaults) it->second.defaults = std::move(text);
            return;
        }
        // Compares serialized text, so any difference in the output counts as a change. Without
        // captured defaults, the first ordinary save writes at once.
        if (it->second.defaults && *it->second.defaults == text) return;
        engine::Log::Warning("[BaseMod] saved document \"" + std::string(key) +
                             "\" changed; it replaces the unreadable stored text");
        s.keys.erase(it);
    }
    PlayerPrefsAES::SetString(key, text);
}

BaseModJson::JTokenPtr BaseModJson::GetLocalJson(std::string_view path) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset) throw std::runtime_error("[BaseMod] no text resource \"" + std::string(path) + "\"");
    return JToken::Parse(asset->text());
}

bool BaseModJson::HasHeldKeyAwaitingDefaults() {
    // Looks at the keys of every module, not just the one being started.
    for (const auto& [key, state] : held().keys) {
        if (!state.defaults) return true;
    }
    return false;
}

BaseModJson::DefaultsCapture::DefaultsCapture() { ++held().capturing; }
BaseModJson::DefaultsCapture::~DefaultsCapture() { --held().capturing; }

bool BaseModJson::IsHeld(std::string_view key) { return held().keys.find(key) != held().keys.end(); }

// Leaves the capture count alone, since living DefaultsCapture objects will still decrement it.
void BaseModJson::ReleaseAllHeld() { held().keys.clear(); }

}  // namespace UI
