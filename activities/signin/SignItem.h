#pragma once
// One cell of the daily sign-in track: ticked (signed), today's (can be signed) or plain, with its
// diamonds and its day.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class SignItem : public engine::Behaviour {
public:
    enum class State { Tick = 0, Today = 1, Origin = 2 };

    engine::Ref<engine::GameObject> tickDayBg;
    engine::Ref<engine::GameObject> currentDayBg;
    engine::Ref<engine::GameObject> originDayBg;
    engine::Ref<engine::GameObject> tickObj;
    engine::Ref<engine::GameObject> lineSurround;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> dayText;

    void SetOrigin();
    void SetToday();
    void SetTick();
    void HideHighlight();

    State state() const { return state_; }
    void Serialize(engine::Fields& f) override;

private:
    // Shows the state's background and, half a second of real time later, the highlight frame of
    // today's cell.
    void SetBg(State state);
    void SetTaps(bool on);
    engine::Routine ShowHighlightLater(State state);

    State state_ = State::Origin;
};

}  // namespace UI
