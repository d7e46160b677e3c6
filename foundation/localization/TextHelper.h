#pragma once
// Puts the text of Key into the text element of its object when the object is created, and again
// whenever the language changes while it lives (on the next frame, once the new tables are in).
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/localization/LanguageEnum.h"

namespace PlumeLocalization {

class TextHelper : public engine::Behaviour {
public:
    std::string Key;
    std::string OriginStringValue;  // the text the template was authored with

    void Serialize(engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the text element to the localized text of Key (nothing without an element or a key).
    void Apply();
    // Authoring: puts OriginStringValue back into an empty text element.
    void RestoreOrigin();
    // Authoring: clears the text element's font and text.
    void ClearText();

private:
    Plume::Localization::LanguageEnum applied_ = Plume::Localization::LanguageEnum::unkonwn;
    bool hasApplied_ = false;
    size_t listener_ = 0;
};

}  // namespace PlumeLocalization
