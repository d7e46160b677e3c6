#include "foundation/localization/TextHelper.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizedUtil.h"

namespace PlumeLocalization {

using Plume::Localization::Localization;
using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(TextHelper, "TextHelper");

void TextHelper::Serialize(engine::Fields& f) {
    f("Key", Key);
    f("OriginStringValue", OriginStringValue);
}

void TextHelper::Awake() { Apply(); }

void TextHelper::OnEnable() {
    // A change while the object was inactive is caught up here.
    if (hasApplied_ && applied_ != Localization::Language()) Apply();
    listener_ = Localization::OnLanguageChanged.Add([this](auto, auto) {
        // The tables of the new language are loaded right after it is set: look up on the next frame.
        Invoke("Relocalize", 0, [this] { Apply(); });
    });
}

void TextHelper::OnDisable() {
    if (listener_) Localization::OnLanguageChanged.Remove(listener_);
    listener_ = 0;
}

void TextHelper::Apply() {
    auto* text = GetComponent<engine::Text>();
    if (!text || Key.empty()) return;
    text->SetText(LocalizedUtil::ToLocalized(Key));
    applied_ = Localization::Language();
    hasApplied_ = true;
}

void TextHelper::RestoreOrigin() {
    auto* text = GetComponent<engine::Text>();
    if (text && text->text().empty()) text->SetText(OriginStringValue);
}

void TextHelper::ClearText() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    text->SetFont("");
    text->SetText("");
}

}  // namespace PlumeLocalization
