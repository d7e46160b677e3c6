/*
 * Shows a single button over the land that can be unlocked next and opens the unlock dialog on a
 * click. Show creates the button on first use and afterwards refills the same object through Init,
 * while Hide only deactivates it. _isShow and _target decide whether Follow moves it each frame,
 * and photo mode hides it until the mode ends.
 */
#include "game/lands/LandUnlockBtn.h"

#include "activities/guide/GuideMod.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/ui/UIMod.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/UnlockDialog.h"
#include "world/camera/CameraController.h"
#include "world/camera/PhotoDialog.h"
#include "world/scene/MapController.h"
#include "world/scene/UIHUD.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(LandUnlockBtn, "LandUnlockBtn");

void LandUnlockBtn::Show(LandInfo* info) {
    if (!Ins()) {
        UIHUD* hud = UIHUD::Ins();
        // Before the park is up (a land unlocked outside the game scene) there is nothing to follow.
        if (!hud) return;
        try {
            engine::Instantiate(PlumeUI::UIMod<>::LoadTemplate(kTemplate), hud->transform());
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("LandUnlockBtn.Show: ") + error.what());
            return;
        }
    }
    // Ins() is read again because the button may have just been created above.
    if (LandUnlockBtn* button = Ins()) button->Init(info);
}

void LandUnlockBtn::Hide() {
    LandUnlockBtn* button = Ins();
    if (!button) return;
    button->_isShow = false;
    button->gameObject()->SetActive(false);
}

void LandUnlockBtn::Serialize(engine::Fields& f) {
    f("landIcon", landIcon);
    f("costCoin", costCoin);
}

bool LandUnlockBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void LandUnlockBtn::Init(LandInfo* info) {
    _info = info;
    if (!info) return;
    MapController* map = MapController::Ins();
    // Without a map there is no target, and Follow then leaves the button where it is.
    _target = map ? map->GetMapLandFocusPart(info->Data.ID, 0) : nullptr;
    if (landIcon) landIcon->SetSprite(GameData::GetLandIcon(info->Data.ID));
    if (costCoin) costCoin->SetText(Utils::FormatBigInt(info->Data.UnlockCost));
    _isShow = true;
    // In photo mode the button is filled in but stays hidden; PhotoModeChange shows it later from
    // the stored _info.
    gameObject()->SetActive(!PhotoDialog::IsPhoto);
    if (PhotoDialog::IsPhoto) _isShow = false;
    Follow();
}

engine::Vector3 LandUnlockBtn::GetTargetPos() const { return _target ? _target->position() : engine::Vector3{}; }

void LandUnlockBtn::Follow() {
    if (_isShow && _target) transform()->SetPosition(CameraController::ToUIPosition(_target.get()));
}

void LandUnlockBtn::Update() { Follow(); }

void LandUnlockBtn::Start() {
    engine::Ref<LandUnlockBtn> self(this);
    photoListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (self) self->PhotoModeChange(e, a);
        });
    EventManage::PhotoModeChange.Register(photoListener_);
    // OnDestroy can come without Start having run, so the flag records whether there is a listener
    // to remove.
    listening_ = true;
}

void LandUnlockBtn::OnDestroy() {
    if (listening_) EventManage::PhotoModeChange.Remove(photoListener_);
    ::Singleton<LandUnlockBtn>::OnDestroy();
}

void LandUnlockBtn::PhotoModeChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    // Worked out afresh on each change, so a land unlocked during photo mode does not get its
    // button back.
    _isShow = !PhotoDialog::IsPhoto && _info && !_info->IsUnlock;
    gameObject()->SetActive(_isShow);
    Follow();
}

void LandUnlockBtn::OnClick() {
    if (!_info) return;
    if (!GameData::IsGuideDone) {
        GuideMod* guide = GuideMod::Ins();
        // Without a guide module the step counts as UnlockLand, which lets the click through.
        const int step = static_cast<int>(guide ? guide->CurrentGuide : GuideStep::UnlockLand);
        // During the guide, clicks work at UnlockLand and from UnlockLand2 onward; other steps
        // before UnlockLand2 ignore them.
        if (step != static_cast<int>(GuideStep::UnlockLand) && step < static_cast<int>(GuideStep::UnlockLand2)) return;
        if (guide) {
            guide->HideGuide(GuideStep::UnlockLand, 0.2f);
            guide->HideGuide(GuideStep::UnlockLand2, 0.2f);
        }
    }
    UnlockDialog::Show(_info);
}

}  // namespace UI
