/*
 * Forwards each request from the lands to the function installed for it, or writes a debug line
 * when that slot is empty. The slots are static, so one installed function serves all lands until
 * it is replaced or Reset clears it. Calls run at once on the caller's stack, and an exception
 * from a hook passes straight through to the land operation that made the call.
 */
#include "game/lands/LandHooks.h"

#include "engine/services/Log.h"
#include "game/lands/LandInfo.h"

namespace UI {

namespace {
// Callers build the text only on the empty-slot branch, so a connected hook costs no string work.
void Unanswered(std::string_view what) { engine::Log::Debug("Lands: " + std::string(what) + " (not connected)"); }
}  // namespace

void LandHooks::LandChangeMap(const LandPiece& piece, bool showByTween) {
    if (GenerateMapPiece) GenerateMapPiece(piece, showByTween);
    else Unanswered("reveal piece of land " + std::to_string(piece.LandArea) + " part " + std::to_string(piece.LandPart));
}

void LandHooks::UpgradeEffect(const LandPiece& piece) {
    if (ShowUpgradeAt) ShowUpgradeAt(piece);
    else Unanswered("upgrade effect on land " + std::to_string(piece.LandArea));
}

void LandHooks::HideUI(bool autoBack, float duration) {
    if (HideMainBoardUI) HideMainBoardUI(autoBack, duration);
    else Unanswered("hide the main board");
}

void LandHooks::UnlockBtnShow(LandInfo& land) {
    if (ShowUnlockBtn) ShowUnlockBtn(land);
    else Unanswered("unlock button for land " + std::to_string(land.Data.ID));
}

void LandHooks::UnlockBtnHide() {
    if (HideUnlockBtn) HideUnlockBtn();
    else Unanswered("hide the unlock button");
}

void LandHooks::UnlockDone(LandInfo& land) {
    if (ShowUnlockDoneDialog) ShowUnlockDoneDialog(land);
    else Unanswered("unlock-done dialog for land " + std::to_string(land.Data.ID));
}

// The delay is just handed over; nothing waits here, so the hook has to do the timing.
void LandHooks::EarningUp(LandInfo& land, float delay) {
    if (ShowEarningUpDialog) ShowEarningUpDialog(land, delay);
    else Unanswered("earning-up dialog for land " + std::to_string(land.Data.ID));
}

void LandHooks::TutorialCloseProduce() {
    if (CloseProduceStep) CloseProduceStep();
    else Unanswered("tutorial step CloseProduce");
}

// The view is borrowed for the call, so a hook that keeps the kind must copy it.
void LandHooks::DailyTaskProgress(std::string_view kind) {
    if (DailyTaskAddProgress) DailyTaskAddProgress(kind);
    else Unanswered("daily task " + std::string(kind));
}

void LandHooks::AchievementProgress(std::string_view kind, int32_t target) {
    if (AchievementAddProgress) AchievementAddProgress(kind, target);
    else Unanswered("achievement " + std::string(kind) + " " + std::to_string(target));
}

// Assigning nullptr also releases whatever the functions captured. A newly added slot needs its
// line here, or it survives a reset.
void LandHooks::Reset() {
    GenerateMapPiece = nullptr;
    ShowUpgradeAt = nullptr;
    HideMainBoardUI = nullptr;
    ShowUnlockBtn = nullptr;
    HideUnlockBtn = nullptr;
    ShowUnlockDoneDialog = nullptr;
    ShowEarningUpDialog = nullptr;
    CloseProduceStep = nullptr;
    DailyTaskAddProgress = nullptr;
    AchievementAddProgress = nullptr;
}

}  // namespace UI
