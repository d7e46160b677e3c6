/*
 * Runs a button that opens a small game or gives candy, depending on index, and hides itself after
 * one click. For a new player who has not played game 1 or 2, OnEnable also stages a hint: it
 * shows shou, moves the camera and hides the main board. hidBoard_ and heldCamera_ record what the
 * hint took, and EndHint gives back just that, whether a click or OnDisable ends it.
 */
#include "minigames/points/LittleGameBtn.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/data/DataStorage.h"
#include "game/data/GameTip.h"
#include "game/hud/MainBoard.h"
#include "minigames/flipcard/FanPaiGameDialog.h"
#include "minigames/insects/BuChongGameDialog.h"
#include "minigames/points/LittleGameHooks.h"
#include "minigames/points/ShengdanlaotouDialog.h"
#include "world/camera/CameraController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(LittleGameBtn, "LittleGameBtn");

void LittleGameBtn::Serialize(engine::Fields& f) {
    f("index", index);
    f("shou", shou);
}

// Every index but 1 gets the second point; OnEnable asks only for 1 and 2.
engine::Vector3 LittleGameBtn::HintPoint(int index) {
    return index == 1 ? engine::Vector3(26.5f, 10.7f, 10.5f) : engine::Vector3(-2.2f, 2.6f, 21.8f);
}

void LittleGameBtn::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<LittleGameBtn> self(this);
        button->onClick.AddListener([self] {
            if (LittleGameBtn* btn = self.get()) btn->OnClick();
        });
    }
}

void LittleGameBtn::OnEnable() {
    // The button can be enabled again after a click hid it, so it must accept a new one.
    clicked_ = false;
    if (index != 1 && index != 2) return;
    // Hidden first, so a hint from an earlier showing does not stay when the checks below return.
    if (shou) shou->SetActive(false);
    const DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    const bool neverPlayed = index == 1 ? storage->FirstFanpai : storage->FirstBuchong;
    if (!neverPlayed || !DataStorage::isNewPlayer()) return;
    if (shou) shou->SetActive(true);
    if (CameraController* camera = CameraController::Ins()) {
        engine::Ref<LittleGameBtn> self(this);
        camera->MoveToArea(HintPoint(index), [self] {
            LittleGameBtn* btn = self.get();
            CameraController* cam = CameraController::Ins();
            // Only while the hint still stands: a click or the button's end may have come first.
            if (!btn || !cam || !btn->isActiveAndEnabled() || btn->clicked_) return;
            // The camera is locked only on arrival, and heldCamera_ notes that this button did it.
            cam->SetEnabled(false);
            btn->heldCamera_ = true;
        }, static_cast<int>(kHintFieldOfView));
    }
    if (MainBoard* board = MainBoard::Ins()) {
        board->gameObject()->SetActive(false);
        hidBoard_ = true;
    }
}

void LittleGameBtn::OnDisable() { EndHint(true); }

void LittleGameBtn::EndHint(bool giveCameraBack) {
    if (hidBoard_) {
        // Each flag is cleared as its part is undone, so a second call changes nothing.
        hidBoard_ = false;
        if (MainBoard* board = MainBoard::Ins()) board->gameObject()->SetActive(true);
    }
    if (heldCamera_) {
        heldCamera_ = false;
        if (giveCameraBack)
            if (CameraController* camera = CameraController::Ins()) camera->SetEnabled(true);
    }
}

void LittleGameBtn::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    switch (index) {
        case 1:
        case 2:
            // The game holds the park's camera and gives it back however it closes.
            EndHint(false);
            if (CameraController* camera = CameraController::Ins()) camera->SetEnabled(false);
            if (index == 1) FanPaiGameDialog::Show();
            else BuChongGameDialog::Show();
            break;
        case 3:
            LittleGameHooks::AddCandy();
            ShowGameTip(kCandyTip);
            break;
        case 4: ShengdanlaotouDialog::Show(); break;
        default: break;
    }
    // Reached for every index, even one that matches no case.
    gameObject()->SetActive(false);
}

}  // namespace UI
