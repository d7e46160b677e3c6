/*
 * Checks the coin total every half second and, once it reaches the guide's threshold, hides the
 * step and stops polling.
 */
#include "activities/guide/WaitCoin.h"

#include "activities/guide/GuideMod.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/data/BigInteger.h"
#include "game/data/GameData.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(WaitCoin, "WaitCoin");

void WaitCoin::Start() { StartRoutine(Poll(), "WaitCoin"); }

engine::Routine WaitCoin::Poll() {
    for (;;) {
        const GameData* data = GameData::Ins();
        // Missing data counts as not reached, and a total equal to the threshold is enough.
        if (data && data->TotalCoin() >= BigInteger(GuideMod::kWaitCoins)) {
            if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(GuideStep::WaitCoin, 0.2f);
            co_return;
        }
        co_await engine::WaitRealtime(0.5);
    }
}

}  // namespace UI::Guide
