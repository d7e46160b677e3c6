/*
 * Awake caches the text component; each enable then looks up the key's text afresh and keeps the
 * new tween in typing_, so the next enable can stop it.
 */
#include "foundation/ui/widgets/TyperEffect.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "engine/tween/UiTweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/TextHelper.h"

ENGINE_REGISTER_COMPONENT(TyperEffect, "TyperEffect");

void TyperEffect::Awake() { tipText = gameObject()->GetComponent<engine::Text>(); }

void TyperEffect::OnEnable() {
    // The last typing ends first: two would write into the one text.
    if (typing_.IsActive()) typing_.Kill();
    auto* helper = gameObject()->GetComponent<PlumeLocalization::TextHelper>();
    engine::Text* text = tipText.get();
    // If both are missing, the log names only the key.
    if (!helper || !text) {
        engine::Log::Error("TyperEffect on " + gameObject()->name() + ": no text" +
                           (helper ? std::string() : std::string(" key (TextHelper)")) + " to type");
        return;
    }
    const std::string typed = Plume::Localization::LocalizedUtil::T(helper->Key);
    // Emptied at once, since the tween waits 0.2 s and the old text would show meanwhile.
    text->SetText("");
    typing_ = engine::UiTweens::TypeText(text, typed, 1.0f, true).SetDelay(0.2f);
}
