#include "foundation/ui/MenuBackBtn.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/ModMenu.h"

namespace UI {

namespace {
// The input step of the last back-key press a back button acted on.
uint64_t takenStep = UINT64_MAX;
}  // namespace

bool MenuBackBtn::TookBackKey(uint64_t inputStep) { return inputStep != UINT64_MAX && takenStep == inputStep; }

ModMenu& MenuBackBtn::Root() {
    ModMenu* root = ModMenu::Ins();
    if (!root) throw std::logic_error("MenuBackBtn: there is no root dialog stack");
    return *root;
}

void MenuBackBtn::OnPointerClick(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left) return;
    OnClick();
}

void MenuBackBtn::OnClick() { Root().Back(true); }

void MenuBackBtn::Update() {
    // The back key closes at once, also on an animated button.
    if (!engine::Input::GetKeyDown(engine::Input::kBackKey)) return;
    takenStep = engine::Input::stepCount();
    Root().Back(true);
}

ENGINE_REGISTER_COMPONENT(MenuBackBtn, "MenuBackBtn");

}  // namespace UI
