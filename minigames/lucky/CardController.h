#pragma once
// The lucky game's three reels: started one after another, 0.2 s apart, to the stop offsets drawn
// for them, with the spinning sound on the game sound player.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "minigames/lucky/ImageUVMoveII.h"

namespace UI {

class CardController : public engine::Behaviour {
public:
    static constexpr const char* kSpinSound = "Audio/conlucky";

    engine::Ref<ImageUVMoveII> reel1, reel2, reel3;

    // Spins for t seconds, `circles` whole strips plus each reel's stop offset.
    void CardStart(float t, int circles, float o1, float o2, float o3);
    static void StopSound();

    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Spin(float t, int circles, float o1, float o2, float o3);
};

}  // namespace UI
