#pragma once
// The saved-document operations of the data modules (reached as BaseMod<T>::GetJson and so on):
// JSON documents kept under logical keys in the encrypted preference store.
//
// A stored document that cannot be decrypted or parsed never costs the player what it holds: the
// first read logs one error naming the key and hands out an empty object, so the module starts from
// its defaults, and the key is held. While a key is held, saving the document a module makes from
// its defaults right after loading leaves the stored text as it is; the first save of a document
// that differs from those defaults (the player changed something) writes it and releases the key.
// The stored text is also kept for good under the key with ".damaged" appended (PlayerPrefsAES::
// KeepDamaged), so the save that replaces it costs nothing.
#include <string>
#include <string_view>

#include "json/JToken.h"

namespace UI {

class BaseModJson {
public:
    using JTokenPtr = Plume::Data::Json::JTokenPtr;

    // The document stored under key; a new empty object when nothing (or an empty text) is stored,
    // or when the stored text is unreadable (see above).
    static JTokenPtr GetJson(std::string_view key);
    // Whether a non-empty text is stored under key (an unreadable one counts).
    static bool HasJson(std::string_view key);
    // The same, handing out the stored text ("" when none). An unreadable entry is logged and held
    // as by GetJson and reads as absent.
    static bool HasJson(std::string_view key, std::string& json);
    // Stores the token's compact text (a value token: its bare value text) under key.
    static void SaveJson(std::string_view key, const Plume::Data::Json::JToken& token);
    static void SaveJson(std::string_view key, const JTokenPtr& token) { SaveJson(key, *token); }
    // The document of the shipped text resource at path (engine::Resources: "Config" reads
    // Config.json or Config.txt in the read-only data folder). Throws std::runtime_error when there is no such resource and
    // Plume::Data::Json::JsonException when its text is not JSON.
    static JTokenPtr GetLocalJson(std::string_view path);

    // Whether any key is held without the defaults it is compared with; for the module start step.
    static bool HasHeldKeyAwaitingDefaults();
    // While one lives, SaveJson of a held key records the text as the key's defaults and writes
    // nothing; other keys are written as usual.
    class DefaultsCapture {
    public:
        DefaultsCapture();
        ~DefaultsCapture();
        DefaultsCapture(const DefaultsCapture&) = delete;
        DefaultsCapture& operator=(const DefaultsCapture&) = delete;
    };
    // Whether key is held; for tests and diagnostics.
    static bool IsHeld(std::string_view key);
    // Forgets every held key; for tests.
    static void ReleaseAllHeld();
};

}  // namespace UI
