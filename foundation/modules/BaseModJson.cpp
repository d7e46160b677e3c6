#include "foundation/modules/BaseModJson.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "foundation/json/JsonException.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace UI {

namespace {

using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;
using Plume::Security::PlayerPrefsAES;

struct HeldKey {
    std::optional<std::string> defaults;  // the text saved from the module's defaults
};

struct HeldState {
    std::map<std::string, HeldKey, std::less<>> keys;
    int capturing = 0;
};

HeldState& held() {
    static HeldState state;
    return state;
}

Plume::Data::Json::JTokenPtr Unreadable(std::string_view key, const char* why) {
    HeldState& s = held();
    if (s.keys.find(key) == s.keys.end()) {
        s.keys.emplace(std::string(key), HeldKey{});
        engine::Log::Error("[BaseMod] saved document \"" + std::string(key) + "\" is unreadable (" + why +
                           "); starting from defaults and keeping the stored text until the data changes");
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
            if (!it->second.defaults) it->second.defaults = std::move(text);
            return;
        }
        if (it->second.defaults && *it->second.defaults == text) return;
        engine::Log::Warning("[BaseMod] saved document \"" + std::string(key) +
                             "\" changed; it replaces the unreadable stored text");
        s.keys.erase(it);
    }
    PlayerPrefsAES::SetString(key, text);
}

BaseModJson::JTokenPtr BaseModJson::GetLocalJson(std::string_view path) {
    const std::filesystem::path relative(path);
    bool safe = !path.empty() && !relative.is_absolute();
    for (const auto& part : relative) {
        if (part == "..") safe = false;
    }
    if (safe) {
        const std::filesystem::path base = engine::Paths::ResourcesDir() / relative;
        for (const char* ext : {".json", ".txt"}) {
            std::filesystem::path file = base;
            file += ext;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in && !in.eof()) break;
            return JToken::Parse(text.str());
        }
    }
    throw std::runtime_error("[BaseMod] no text resource \"" + std::string(path) + "\"");
}

bool BaseModJson::HasHeldKeyAwaitingDefaults() {
    for (const auto& [key, state] : held().keys) {
        if (!state.defaults) return true;
    }
    return false;
}

BaseModJson::DefaultsCapture::DefaultsCapture() { ++held().capturing; }
BaseModJson::DefaultsCapture::~DefaultsCapture() { --held().capturing; }

bool BaseModJson::IsHeld(std::string_view key) { return held().keys.find(key) != held().keys.end(); }

void BaseModJson::ReleaseAllHeld() { held().keys.clear(); }

}  // namespace UI
