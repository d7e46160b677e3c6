#pragma once
// One card of the pairs board: a tap turns it (through the board) and plays the card sound.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace UI {

class CardsController;

class Card : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr const char* kSound = "Sound/fanpai";

    bool isopen = false;
    engine::Ref<CardsController> cardsController;
    int id = 0;

    void OnPointerClick(engine::PointerEventData& data) override;
    // The opening step of a tap.
    void OnMouseDown1();

    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
