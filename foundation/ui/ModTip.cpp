#include "foundation/ui/ModTip.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/CommonTip.h"

namespace UI {

void ModTip::Awake() {
    PlumeUI::UIMod<ModTip>::Awake();
    Tools::ShowTip = [](const std::string& text) { CommonTip::Show(text); };
}

void ModTip::OnDestroy() {
    PlumeUI::UIMod<ModTip>::OnDestroy();
    // Without a toast stack the tools go back to logging their tips.
    if (!Ins()) Tools::ShowTip = nullptr;
}

ENGINE_REGISTER_COMPONENT(ModTip, "ModTip");

}  // namespace UI
