/*
 * Passes a card's taps to its board and keeps the board's answer in isopen. The sound plays on
 * every click, even one that turns nothing.
 */
#include "minigames/flipcard/Card.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/AudioManager.h"
#include "minigames/flipcard/CardsController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(Card, "Card");

void Card::Serialize(engine::Fields& f) {
    f("isopen", isopen);
    f("id", id);
}

void Card::OnMouseDown1() {
    CardsController* board = cardsController.get();
    // An open card is not offered again, so it cannot be matched with itself.
    if (board && !isopen) isopen = board->CardOpen(transform(), id);
}

void Card::OnPointerClick(engine::PointerEventData&) {
    OnMouseDown1();
    if (AudioManager* audio = AudioManager::Ins())
        if (AudioPlayer* player = audio->sfxPlayer.get()) player->Play(kSound);
}

}  // namespace UI
