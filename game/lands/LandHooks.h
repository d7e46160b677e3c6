#pragma once
// Where the lands and technologies call into parts of the game above them, which they may not
// include: the map, the main board, the land dialogs and unlock button, the loading panel, the daily
// tasks and the achievements. Each call logs (at debug level) and does nothing until the part that
// answers it sets its function here when it starts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/lands/LandPiece.h"

namespace UI {

class LandInfo;

struct LandHooks {
    // The map: reveal a piece (animated when `showByTween`), and play the upgrade effect at the
    // focus of a piece's part.
    static inline std::function<void(const LandPiece& piece, bool showByTween)> GenerateMapPiece;
    static inline std::function<void(const LandPiece& piece)> ShowUpgradeAt;
    // The main board slides its bars away (and back by itself when `autoBack`).
    static inline std::function<void(bool autoBack, float duration)> HideMainBoardUI;
    // The unlock button over the next land, and its removal.
    static inline std::function<void(LandInfo& land)> ShowUnlockBtn;
    static inline std::function<void()> HideUnlockBtn;
    // The dialogs after an unlock and after an evolve (shown after `delay` seconds).
    static inline std::function<void(LandInfo& land)> ShowUnlockDoneDialog;
    static inline std::function<void(LandInfo& land, float delay)> ShowEarningUpDialog;
    // The tutorial: the technology dialog's close control ends its step "CloseProduce".
    static inline std::function<void()> CloseProduceStep;
    // The daily-task chain and the achievements count an action (kind by name, with a target id).
    static inline std::function<void(std::string_view kind)> DailyTaskAddProgress;
    static inline std::function<void(std::string_view kind, int32_t target)> AchievementAddProgress;

    static void LandChangeMap(const LandPiece& piece, bool showByTween);
    static void UpgradeEffect(const LandPiece& piece);
    static void HideUI(bool autoBack, float duration);
    static void UnlockBtnShow(LandInfo& land);
    static void UnlockBtnHide();
    static void UnlockDone(LandInfo& land);
    static void EarningUp(LandInfo& land, float delay);
    static void TutorialCloseProduce();
    static void DailyTaskProgress(std::string_view kind);
    static void AchievementProgress(std::string_view kind, int32_t target);

    // Back to logging only; for tests.
    static void Reset();
};

}  // namespace UI
