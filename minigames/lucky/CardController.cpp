/*
 * Starts three reels in turn from one routine and plays the spin sound; the reels report their own
 * stops through an event, and the sound runs until StopSound is called.
 */
#include "minigames/lucky/CardController.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/AudioManager.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(CardController, "CardController");

void CardController::Serialize(engine::Fields& f) {
    f("reel1", reel1);
    f("reel2", reel2);
    f("reel3", reel3);
}

void CardController::StopSound() {
    if (AudioManager* audio = AudioManager::Ins())
        if (AudioPlayer* player = audio->gameSoundPlayer.get()) player->Stop();
}

void CardController::CardStart(float t, int circles, float o1, float o2, float o3) {
    if (AudioManager* audio = AudioManager::Ins())
        if (AudioPlayer* player = audio->gameSoundPlayer.get()) player->Play(kSpinSound);
    // Drops a start sequence still waiting, which would otherwise send the second or third reel to
    // an old offset.
    StopAllRoutines();
    StartRoutine(Spin(t, circles, o1, o2, o3), "spin");
}

engine::Routine CardController::Spin(float t, int circles, float o1, float o2, float o3) {
    const float n = static_cast<float>(circles);
    // Whole circles do not change the picture a reel stops on: 40 circles and an offset of 0.4
    // scroll to 40.4, which shows the same as 0.4.
    if (ImageUVMoveII* reel = reel1.get()) reel->StartMove(t, 0, n + o1);
    co_await engine::Wait(0.2);
    if (ImageUVMoveII* reel = reel2.get()) reel->StartMove(t, 0, n + o2);
    co_await engine::Wait(0.2);
    if (ImageUVMoveII* reel = reel3.get()) reel->StartMove(t, 0, n + o3);
}

}  // namespace UI
