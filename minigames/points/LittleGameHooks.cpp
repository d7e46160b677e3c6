#include "minigames/points/LittleGameHooks.h"

#include "activities/festival/ChristmasMod.h"
#include "engine/services/Log.h"

namespace UI {

void LittleGameHooks::AddCandy() {
    if (CandyAdd) {
        CandyAdd();
        return;
    }
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Info("[LittleGame] no festival module takes the candy");
    }
}

bool LittleGameHooks::ChristmasStarted() {
    if (IsChristmasStart) return IsChristmasStart();
    // Before the clock's festival step the flag means nothing: the pair stands still.
    const ChristmasData* festival = ChristmasMod::Data();
    return festival && festival->IsChristmasStart();
}

}  // namespace UI
