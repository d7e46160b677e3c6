/*
 * Feeds Timer the root stack's group count through a callback set in Awake.
 */
#include "foundation/ui/ModMenu.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/Timer.h"

namespace UI {

void ModMenu::Awake() {
    PlumeUI::UIMod<ModMenu>::Awake();
    Timer::RootDialogGroupCount = [] {
        // Looked up on every call, so the callback keeps no pointer to the stack.
        const ModMenu* root = ModMenu::Ins();
        return root ? root->TopPageGroupCount() : 0;
    };
}

ENGINE_REGISTER_COMPONENT(ModMenu, "ModMenu");

}  // namespace UI
