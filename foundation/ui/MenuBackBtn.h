#pragma once
// A dialog's close button: a click, or the device back key, closes the top group of the root stack.
// Every shown dialog with one reacts to the back key, so one press closes as many groups as there
// are such dialogs shown.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace UI {

class ModMenu;

class MenuBackBtn : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override;
    void Update() override;

    // Whether a back button closed a dialog on the back key in the input step `inputStep`
    // (engine::Input::stepCount() of the frame the key went down). The phone's back-key handler
    // quits only on a press that closed nothing.
    static bool TookBackKey(uint64_t inputStep);

protected:
    virtual void OnClick();
    // The root stack; throws std::logic_error when there is none.
    static ModMenu& Root();
};

}  // namespace UI
