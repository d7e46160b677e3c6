#pragma once
// The retention week's sign, claim and exchange, shared by its dialog and the activity centre's
// tabs. Each refusal shows its tip and changes nothing; what a dialog does around a rule (its
// events, refresh and closing) stays with the dialog.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/BigInteger.h"

namespace Assets::Game::Scripts::TaskSystem {
class Task;
}

namespace UI {

struct KeepTaskOrder;

class KeepRules {
public:
    static constexpr int32_t kPandaId = 1045;

    // Sign cell `index` (0 to 6). Only the next cell signs, once a day on which the week was entered;
    // raises KeepSign and zhuziCountChange(true). True when it signed.
    static bool Sign(int32_t index);

    // The claim of task slot `dayId` (2 x day row + 0 or 1) up to its payment: a day still ahead, a
    // task claimed before or not finished is refused with its tip. True when the bamboo was paid.
    static bool Claim(int32_t dayId);
    // After a paid claim: the success tip, one unclaimed task fewer (never below 0).
    static void ClaimDone();

    // The exchange of `row` (0 panda, 1 coins, 2 love, 3 diamonds) up to its payment: sold out, not
    // enough bamboo, no exchange table, or (for the panda) a park without kind 1045 is refused with
    // its tip before anything is taken. True when paid; `reward` is then the offer's reward.
    static bool Pay(int32_t row, BigInteger& reward);
    // Grants a paid offer: the panda's unlock, or the coins, love or diamonds (32 bits, saturated),
    // each with its tip.
    static void Grant(int32_t row, const BigInteger& reward);

    // The tracker's task for a retention task; HandToTracker adds it to the running tracker (false
    // while there is none). The data root connects the week's hand-over to it.
    static std::unique_ptr<Assets::Game::Scripts::TaskSystem::Task> MakeTrackerTask(const KeepTaskOrder& order);
    static bool HandToTracker(const KeepTaskOrder& order);

    // The tip of a localized key, with {0} the short form of `amount` when given.
    static std::string RewardTip(const char* key, const BigInteger& amount);
    // The countdown to the week's end: "HH:MM:SS" (hours not capped), "00:00:00" once passed.
    static std::string Countdown();
    // The task line of a day row's task: its text with the colour code, the count and the target.
    static std::string TaskLine(int32_t taskId, int32_t count, int32_t target, const char* below, const char* reached);
};

}  // namespace UI
