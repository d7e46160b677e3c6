/*
 * Runs the board for one animal of the park: stroking, feeding, outings, renaming and replacing,
 * with camera and HUD kept in step. Show checks the record and opens the board, then OnUIShow
 * binds the record, its entity and its AI for the handlers to use. curBackType holds the mode that
 * is open and decides what the back and help buttons do. Likability goes through
 * SetCurLikabilityValue; power is kept by ModAnimals, whose change event redraws the power bar.
 * Camera callbacks hold a Ref to the board and test it, as the board may be gone when they run.
 */
#include "world/animals/InteractiveBoard.h"

#include <any>
#include <cmath>
#include <string>

#include "client/analytics/StatEvent.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/EventCenter.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/AnimalPlayPos.h"
#include "world/animals/FeedDialog.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"
#include "world/animals/PlayStrokeTip.h"
#include "world/animals/PowerNotEnoughDialog.h"
#include "world/animals/ReplacementChooseNextDialog.h"
#include "world/camera/CameraController.h"
#include "world/camera/PhotoDialog.h"
#include "world/scene/UIHUD.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(InteractiveBoard, "InteractiveBoard");

namespace {

void Stat(const GameClient::StatEvent& event, const char* name) {
    event.Trigger(GameClient::StatParams{{name, std::string("Times")}});
}

void SetPhoto(bool on) {
    // The flag is set before the event, so that listeners reading it see the new mode.
    PhotoDialog::IsPhoto = on;
    EventManage::PhotoModeChange.Trigger();
}

// The flag says whether the button can be used, so false is what greys it out.
void Grey(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) GreyEffect::SetBtnDisableGrey(button.get(), interactable);
}

// A float as the invariant culture writes it: no trailing zeros, no exponent for ordinary gains.
std::string FloatText(float value) {
    // Whole values go through an integer, so 5 reads "5"; the bound keeps the cast well within
    // range.
    if (std::floor(value) == value && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals, so 2.5 comes out as "2.500000" and is cut back to "2.5".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // When all decimals were zeros the point is left at the end: 0.0000001 is written "0.000000",
    // cut to "0." and then to "0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Compares with -1 within 0.01, so a float such as -0.995 still matches. OnUIShow treats such a
// record like a running outing for the camera, but makes no places for it.
bool NearlyOver(float left) { return std::fabs(left + 1) < 0.01f; }

}  // namespace

std::string InteractiveBoard::GainText(float gain) { return LocalizedUtil::T("GOODSBTN_NICETHROW") + FloatText(gain); }

void InteractiveBoard::Show(const OwnAnimalPtr& record) {
    // When set, this hook takes the whole call, so neither the checks nor the menu below run.
    if (ShowForTests) {
        ShowForTests(record);
        return;
    }
    AnimalController* park = AnimalController::Ins();
    AnimalInfoMono* animal = record && park ? park->GetAnimalEntity(record->unique_id) : nullptr;
    // The entity must hold the very record passed in, not just one with the same id. A null record
    // gives a null entity and stops here too, logged with id 0.
    if (!animal || !animal->gameObject()->activeInHierarchy() || animal->_OwnAnimalInfo != record) {
        engine::Log::Error("InteractiveBoard: animal " + std::to_string(record ? record->unique_id : 0) +
                           " is not in the park; no board");
        return;
    }
    if (Ins()) return;  // one board at a time
    // OnUIShow casts the argument back to OwnAnimalPtr, so the record has to be wrapped as exactly
    // that type.
    if (ModMenu* root = ModMenu::Ins()) root->Cover({kTemplate}, false, {std::any(record)});
}

void InteractiveBoard::Serialize(engine::Fields& f) {
    f("normalBackBtn", normalBackBtn);
    f("rayMask", rayMask);
    f("questionBtn", questionBtn);
    f("replaceBtn", replaceBtn);
    f("timeChanger", timeChanger);
    f("stroke", stroke);
    f("bottomBar", bottomBar);
    f("strokeBar", strokeBar);
    f("touchLove", touchLove);
    f("powerText", powerText);
    f("powerProBar", powerProBar);
    f("likabilityEmoji", likabilityEmoji);
    f("likabilityBar", likabilityBar);
    f("playBallBtn", playBallBtn);
    f("strokeBtn", strokeBtn);
    f("playBtn", playBtn);
    f("modifyNameBtn", modifyNameBtn);
}

bool InteractiveBoard::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnStrokeBtnClick") OnStrokeBtnClick();
    else if (method == "OnStrokeBackBtnClick") OnStrokeBackBtnClick();
    else if (method == "OnAnimalPlayBallBtnClick") OnAnimalPlayBallBtnClick();
    else if (method == "OnPlayWithAnimalClick") OnPlayWithAnimalClick();
    else if (method == "OnModifyNameBtnClick") OnModifyNameBtnClick();
    else if (method == "OnReplaceBtnClick") OnReplaceBtnClick();
    else if (method == "OnQuestionBtnClick") OnQuestionBtnClick();
    else if (method == "OnCloseBtnClick") OnCloseBtnClick();
    else return false;
    return true;
}

AnimalInfoMono* InteractiveBoard::Component() const { return component_.get(); }
engine::GameObject* InteractiveBoard::AnimalObject() const { return component_ ? component_->gameObject() : nullptr; }

void InteractiveBoard::MoveBar(bool shown) {
    // The cast gives null both for an unset bar and for one that is no RectTransform, so one test
    // covers both.
    auto* bar = dynamic_cast<engine::RectTransform*>(bottomBar.get());
    if (!bar) return;
    const float y = shown ? kBarShownY : kBarHiddenY;
    engine::UiTweens::AnchorPosY(bar, y, kBarMove);
}

void InteractiveBoard::RefreshPower() {
    // Without ModAnimals the bar shows 0. OnUIShow also hooks this method to PowerValueChange, so
    // code that spends power need not redraw the bar itself.
    const float power = ModAnimals::Ins() ? ModAnimals::Ins()->PowerValue() : 0.0f;
    if (powerText) powerText->SetText(FloatText(power) + "/" + FloatText(ModAnimals::kMaxPower));
    if (powerProBar) powerProBar->SetFillAmount(power / ModAnimals::kMaxPower);
}

// --- showing and closing ---

void InteractiveBoard::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::SingleUiBehaviour<InteractiveBoard>::OnUIShow(args);
    // Marks that there is something to undo; OnUIClose does its clean-up only while this is set.
    showing_ = true;
    // The bar is put at its hidden height without a tween, so that the first MoveBar(true) has a
    // slide to make.
    if (auto* bar = dynamic_cast<engine::RectTransform*>(bottomBar.get()))
        bar->SetAnchoredPosition({bar->anchoredPosition().x, kBarHiddenY});
    if (UIHUD* hud = UIHUD::Ins()) hud->HideAllChildren();
    SetPhoto(true);
    for (engine::GameObject* hidden : {questionBtn.get(), rayMask.get()})
        if (hidden) hidden->SetActive(false);
    if (stroke) stroke->gameObject()->SetActive(false);
    if (strokeBar) strokeBar->gameObject()->SetActive(false);
    // The pointer form of any_cast gives null for another type instead of throwing, and cur_info
    // then keeps what it had.
    if (!args.empty())
        if (const auto* record = std::any_cast<OwnAnimalPtr>(&args[0])) cur_info = *record;
    engine::Ref<InteractiveBoard> self(this);
    // Kept in a member because OnUIClose has to remove the same delegate.
    powerListener_ = GameClient::Delegate<float, float>([self](float, float) {
        if (self) self->RefreshPower();
    });
    if (ModAnimals* animals = ModAnimals::Ins()) animals->PowerValueChange.Add(powerListener_);
    if (!cur_info) return;
    cur_likability_value = cur_info->likability;
    ShowLikabilityInfo(cur_likability_value);
    // The first showing shares the resume path, which sets the back button, the power bar and the
    // greyed buttons.
    OnUIResume(false);
    if (AnimalController* park = AnimalController::Ins()) component_ = engine::Ref<AnimalInfoMono>(park->GetAnimalEntity(cur_info->unique_id));
    CameraController* cam = CameraController::Ins();
    // An outing that is running, or marked -1, gets the higher camera and the bottom bar stays
    // hidden; only a running one also has its places made.
    if (cur_info->play_left_time > 0 || NearlyOver(cur_info->play_left_time)) {
        if (cam) cam->SetCameraLookAt_Higher(AnimalObject());
        if (cur_info->play_left_time > 0)
            if (AnimalPlayController* plays = AnimalPlayController::Ins()) plays->GenThreePlayPlaces();
    } else if (cam) {
        // The bar waits for the camera's callback; with no camera it is shown at once.
        cam->SetCameraLookAt(AnimalObject(), [self] {
            if (self) self->MoveBar(true);
        });
    } else {
        MoveBar(true);
    }
    if (timeChanger) timeChanger->SetActive(false);
    const auto data = cur_info->ReadAnimalData();
    // An animal whose data can't be read counts as not rare, so the button is shown.
    if (replaceBtn) replaceBtn->SetActive(!(data && data->IsRare == 1));
    // Kept for AnimalPlayGoToPlace, which sends the animal running through it; without an entity
    // or AI the field is left as it was.
    if (component_ && component_->_cur_ai) {
        cur_aniaml_ai = component_->_cur_ai;
        cur_aniaml_ai->AnimalInPlayStatusIdle();
    }
    // Other code blocks touches on the board through this event: true shows rayMask, false hides
    // it.
    maskListener_ = CallBack<bool>([self](bool on) {
        if (self && self->rayMask) self->rayMask->SetActive(on);
    });
    EventCenter::AddListener(EventDefine::EnableInteractiveMask, maskListener_);
    Stat(GameClient::StatEvent::CultivateIn, "CultivateIn");
}

void InteractiveBoard::OnUIResume(bool) {
    // curBackType still names what was open over the board. Only the rename case goes back to
    // BaseBack and returns the bar that OnModifyNameBtnClick moved away.
    switch (curBackType) {
        case BackType::ThrowBallBack:
            if (questionBtn) questionBtn->SetActive(false);
            break;
        case BackType::PlayBack:
            EnterAnimalPlayStatusUI();
            if (questionBtn) questionBtn->SetActive(false);
            break;
        case BackType::ModifyNameBack:
            curBackType = BackType::BaseBack;
            MoveBar(true);
            if (questionBtn) questionBtn->SetActive(false);
            break;
        default: break;
    }
    if (normalBackBtn) normalBackBtn->SetActive(true);
    RefreshPower();
    ModAnimals* animals = ModAnimals::Ins();
    // The order of these three checks matters, as the last to apply wins. With three animals out
    // the button is greyed, then enabled again if this animal is one of them, so that its outing
    // can still be watched; an animal without interaction loses all three buttons whatever came
    // before.
    if (animals && animals->GetCurPlayAnimalNum() > 2) Grey(playBtn, false);
    if (cur_info && cur_info->play_left_time > 0) Grey(playBtn, true);
    if (cur_info && NoInteraction(cur_info->animal_id)) {
        Grey(playBallBtn, false);
        Grey(playBtn, false);
        Grey(strokeBtn, false);
    }
}

void InteractiveBoard::OnUIClose() {
    // A close without a showing before it, or a second close, must not bring back the HUD or end
    // photo mode, so only the base class runs.
    if (!showing_) {
        PlumeUI::SingleUiBehaviour<InteractiveBoard>::OnUIClose();
        return;
    }
    showing_ = false;
    PlumeUI::SingleUiBehaviour<InteractiveBoard>::OnUIClose();
    // From here on the steps of OnUIShow are undone: HUD children, power listener, photo mode and
    // mask listener.
    if (UIHUD* hud = UIHUD::Ins()) hud->EnableAllChildren();
    if (ModAnimals* animals = ModAnimals::Ins()) animals->PowerValueChange.Remove(powerListener_);
    SetPhoto(false);
    EventCenter::RemoveListener(EventDefine::EnableInteractiveMask, maskListener_);
}

void InteractiveBoard::OnEnable() {
    // The time changer is hidden when an outing starts and shown when it finishes. These listeners
    // follow enabling and disabling, while the power and mask listeners follow showing and
    // closing.
    engine::Ref<InteractiveBoard> self(this);
    playStartListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (self && self->timeChanger) self->timeChanger->SetActive(false);
    });
    playFinishListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (self && self->timeChanger) self->timeChanger->SetActive(true);
    });
    EventManage::PlayStart.Register(playStartListener_);
    EventManage::PlayFinish.Register(playFinishListener_);
    playListening_ = true;
}

void InteractiveBoard::OnDisable() {
    // Keeps a disable without an enable before it from removing listeners that were never
    // registered.
    if (!playListening_) return;
    playListening_ = false;
    EventManage::PlayStart.Remove(playStartListener_);
    EventManage::PlayFinish.Remove(playFinishListener_);
}

// --- likability ---

void InteractiveBoard::SetCurLikabilityValue(float v) {
    const GlobalData* global = GlobalData::Ins();
    if (!cur_info) return;
    bool levelTip = false;
    if (global) {
        // Both bands are looked up while the record still holds the old value; a higher
        // likability_v means that the animal has moved up a band.
        const LikabilityContent oldBand = global->GetCurLikabilityContent(cur_info->likability);
        const LikabilityContent newBand = global->GetCurLikabilityContent(v);
        if (oldBand.likability_v < newBand.likability_v) {
            CommonTip::Show(LocalizedUtil::T("LIKABILITY_UP_HEART_UP", cur_info->animal_name, newBand.buff_v));
            levelTip = true;
        }
    }
    // Measured against the record, which is written last: going from 12 to 15 gives 3.
    const float gain = v - cur_info->likability;
    cur_likability_value = v;
    // Only one tip is shown: moving up a band replaces the gain tip, and a value that falls or
    // stays the same shows none.
    if (!levelTip && gain > 0) CommonTip::Show(GainText(gain));
    ShowLikabilityInfo(v);
    if (ModAnimals* animals = ModAnimals::Ins()) animals->SetOneAnimalLikability(cur_info->unique_id, v);
    // Must stay behind the band and gain steps above, which need the old value.
    cur_info->likability = v;
}

void InteractiveBoard::ShowLikabilityInfo(float value) {
    const GlobalData* global = GlobalData::Ins();
    // The sprite and the fill both come from GlobalData, so without it the old picture stays.
    if (!global) return;
    if (likabilityEmoji) likabilityEmoji->SetSprite(global->GetLikabilityEmoji(value));
    if (likabilityBar) likabilityBar->SetFillAmount(global->GetCurLikabilityPro(value));
}

void InteractiveBoard::ShowLikabilityAddValueText(float value) {
    if (UIHUD* hud = UIHUD::Ins(); hud && component_) hud->GenLikabilityAddValueText(value, component_.get());
}

// --- power ---

void InteractiveBoard::PowerShort() {
    DataStorage* storage = DataStorage::Ins();
    // The dialog opens only while shopAdAnimalIntPower is above 0; otherwise, or with no storage,
    // a plain tip has to do.
    if (!storage || storage->shopAdAnimalIntPower <= 0) CommonTip::Show(LocalizedUtil::T("PowerNotEnough"));
    else PowerNotEnoughDialog::Show();
}

bool InteractiveBoard::ReducePower(int cost) {
    ModAnimals* animals = ModAnimals::Ins();
    // Takes the whole cost or nothing. Power equal to the cost is enough: 5 less a cost of 5
    // leaves 0 and returns true. The method uses no board fields, so GoodsBtn can call it without
    // a board.
    if (animals && animals->PowerValue() >= static_cast<float>(cost)) {
        animals->SetPowerValue(animals->PowerValue() - static_cast<float>(cost));
        return true;
    }
    PowerShort();
    return false;
}

// --- stroking ---

void InteractiveBoard::OnStrokeBtnClick() {
    // The status test keeps a second tap from paying again and restarting the count while a
    // stroking session is open.
    if (!cur_info || NoInteraction(cur_info->animal_id) || is_in_stroke_status) return;
    Stat(GameClient::StatEvent::FondleTimes, "FondleTimes");
    curBackType = BackType::StrokeBack;
    if (questionBtn) questionBtn->SetActive(true);
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals || animals->PowerValue() < static_cast<float>(kStrokeCost)) {
        PowerShort();
        return;
    }
    // The cost is paid once for the session, not for each gain in it.
    animals->SetPowerValue(animals->PowerValue() - static_cast<float>(kStrokeCost));
    is_in_stroke_status = true;
    if (stroke) stroke->gameObject()->SetActive(true);
    if (strokeBar) {
        strokeBar->gameObject()->SetActive(true);
        strokeBar->ResetBar();
    }
    MoveBar(false);
    if (CameraController* cam = CameraController::Ins()) cam->StrokeZoomInCamera();
    // Starting again from 0 gives each paid session its own kStrokeGains gains.
    strokeNum = 0;
    timer = 0;
    // The first value tells the kinds of interaction apart: 1 here, 2 for feeding and 3 for an
    // outing.
    EventManage::InteractionTask.Trigger(GameClient::EventArgs{std::any(1), std::any(cur_info->animal_id)});
    // Only the presence of the key counts, so the guide opens by itself once and later only
    // through the question button.
    if (!engine::PlayerPrefs::HasKey(kStrokeTipKey)) {
        PlayStrokeTip::Show(questionBtn.get());
        engine::PlayerPrefs::SetString(kStrokeTipKey, "stroke_guide_pic");
    }
}

engine::Vector3 InteractiveBoard::HandPlace() const {
    if (!component_) return {};
    // The point lies 2 units above the animal, turned into UI space. It is worked out anew on each
    // call, so the hand keeps up with an animal or camera that moves.
    return CameraController::ToUIPosition(component_->transform()->position() + engine::Vector3(0, 2, 0));
}

void InteractiveBoard::StrokeFrame() {
    using engine::Input;
    const engine::Vector2 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // Every press starts its own hold, so short taps don't add up to a gain.
        timer = 0;
        firstTouchPos = {pointer.x, pointer.y, 0};
    }
    const bool held = Input::GetMouseButton(0);
    if (held) {
        is_finger_input = true;
        if (stroke) {
            const engine::Vector3 at = HandPlace();
            // The hand moves by a twentieth of the drag since the press: 100 pixels to the right
            // shift it by 5.
            stroke->SetPosition({at.x + (pointer.x - firstTouchPos.x) * 0.05f, at.y + (pointer.y - firstTouchPos.y) * 0.05f, at.z});
        }
        // Only the time held counts; the pointer need not move.
        timer += engine::Time::deltaTime();
        if (timer > kStrokeHold) {
            if (strokeNum >= kStrokeGains) {
                CommonTip::Show(LocalizedUtil::T("DONT_TOUCH_ME"));
                // Restarting the timer spaces the refusals, so the tip comes once per full hold
                // and not on every frame.
                timer = 0;
                return;
            }
            SetCurLikabilityValue(CurLikabilityValue() + kStrokeGain);
            ShowLikabilityAddValueText(kStrokeGain);
            strokeNum += 1;
            // The callback gets its own Ref to the particles and so doesn't depend on the board.
            engine::Ref<engine::ParticleSystem> burst = touchLove;
            // strokeNum has already gone up, so the last argument turns false on the gain that
            // reaches kStrokeGains.
            if (strokeBar)
                strokeBar->BarReachTarget(1, [burst] {
                    if (burst) burst->Play();
                }, true, strokeNum < kStrokeGains);
            timer = 0;
        } else if (strokeNum < kStrokeGains && strokeBar) {
            // The fill grows with the square of the time, slowly at first: 1 second gives 0.25 and
            // 2 seconds would give 1.
            strokeBar->BarReachTarget(timer * timer * 0.25f, nullptr, false, false);
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        is_finger_input = false;
        // Letting go early empties the bar while there have been at most two gains; from the third
        // on it is left as it stands.
        if (strokeNum <= 2 && strokeBar) strokeBar->BarReachTarget(0, nullptr, false, false);
    }
    // With no finger down the hand goes back to its place above the animal.
    if (!held && stroke) stroke->SetPosition(HandPlace());
}

void InteractiveBoard::Update() {
    if (is_in_stroke_status) StrokeFrame();
}

void InteractiveBoard::OnStrokeBackBtnClick() {
    curBackType = BackType::BaseBack;
    if (questionBtn) questionBtn->SetActive(false);
    // Stops StrokeFrame and lets OnStrokeBtnClick open a new session, which resets the count,
    // timer and bar itself.
    is_in_stroke_status = false;
    if (stroke) stroke->gameObject()->SetActive(false);
    if (strokeBar) strokeBar->gameObject()->SetActive(false);
    MoveBar(true);
    if (CameraController* cam = CameraController::Ins()) cam->StrokeZoomOutCamera();
}

// --- feed ---

void InteractiveBoard::OnAnimalPlayBallBtnClick() {
    if (!cur_info || NoInteraction(cur_info->animal_id)) return;
    // No power is taken on entering; GoodsBtn charges it through ReducePower as each throw ends.
    curBackType = BackType::ThrowBallBack;
    MoveBar(false);
    if (CameraController* cam = CameraController::Ins()) cam->StartFocusOnAnimalFront(AnimalObject());
    FeedDialog::Show();
    EventManage::InteractionTask.Trigger(GameClient::EventArgs{std::any(2), std::any(cur_info->animal_id)});
    if (!engine::PlayerPrefs::HasKey(kFeedTipKey)) {
        PlayFeedTip::Show();
        engine::PlayerPrefs::SetString(kFeedTipKey, "ThrowBallBack");
    }
}

void InteractiveBoard::CloseAnimalPlayBall() {
    // Hidden while the camera travels back: the mode is BaseBack from here on, so a tap in between
    // would close the whole board.
    if (normalBackBtn) normalBackBtn->SetActive(false);
    if (questionBtn) questionBtn->SetActive(false);
    curBackType = BackType::BaseBack;
    MoveBar(true);
    engine::Ref<InteractiveBoard> self(this);
    if (CameraController* cam = CameraController::Ins())
        cam->SetCameraLookAt(AnimalObject(), [self] {
            if (self && self->normalBackBtn) self->normalBackBtn->SetActive(true);
        });
}

// --- outings ---

void InteractiveBoard::OnPlayWithAnimalClick() {
    if (!cur_info || NoInteraction(cur_info->animal_id)) return;
    // OnUIResume disables the button when too many animals are out, and this test holds for calls
    // that arrive by name as well.
    if (playBtn && !playBtn->interactable()) return;
    Stat(GameClient::StatEvent::PlayTimes, "PlayTimes");
    if (timeChanger) timeChanger->SetActive(true);
    if (questionBtn) questionBtn->SetActive(true);
    MoveBar(false);
    engine::Log::Info("[InteractiveBoard] outing left " + FloatText(cur_info->play_left_time));
    engine::Ref<InteractiveBoard> self(this);
    CameraController* cam = CameraController::Ins();
    // Any value but 0 means that this animal already has an outing, running or marked -1, so the
    // camera goes to it. With 0 the player first has to pick a place.
    if (cur_info->play_left_time != 0) {
        curBackType = BackType::PlayBack;
        if (questionBtn) questionBtn->SetActive(false);
        if (normalBackBtn) normalBackBtn->SetActive(false);
        // Named so that it can serve as the camera's callback or be called directly when there is
        // no camera.
        auto shown = [self] {
            if (self && self->normalBackBtn) self->normalBackBtn->SetActive(true);
        };
        if (cam) cam->AnimalPlayCameraShow(AnimalObject(), shown);
        else shown();
    } else {
        curBackType = BackType::AnimalFirstPlay;
        if (normalBackBtn) normalBackBtn->SetActive(false);
        auto placed = [self] {
            // The board is looked up again because the camera may finish after the board has been
            // destroyed.
            InteractiveBoard* board = self.get();
            if (!board) return;
            if (board->normalBackBtn) board->normalBackBtn->SetActive(true);
            AnimalPlayController* plays = AnimalPlayController::Ins();
            UIHUD* hud = UIHUD::Ins();
            if (!plays || !hud || !board->component_) return;
            // Only places whose land is active in the scene are offered, each together with the
            // animal that would go there.
            for (const auto& place : plays->animalPlayPos)
                if (place && place->depend_on_land && place->depend_on_land->activeInHierarchy())
                    hud->ShowAnimalPlayPos(place->gameObject(), board->AnimalObject());
        };
        if (cam) cam->StartPutCamOnFixedPos(placed);
        else placed();
    }
    EventManage::InteractionTask.Trigger(GameClient::EventArgs{std::any(3), std::any(cur_info->animal_id)});
    if (!engine::PlayerPrefs::HasKey(kTourTipKey)) {
        PlayTourTip::Show();
        engine::PlayerPrefs::SetString(kTourTipKey, "stroke_guide_pic");
    }
}

void InteractiveBoard::AnimalPlayStart(const PlayInfo& playInfo, int placeIndex) {
    if (!cur_info) return;
    curBackType = BackType::PlayBack;
    cur_info->_playInfo_json_str = playInfo.ToJson()->ToString();
    // playTime is multiplied by 60, so 5 becomes 300. From then on the value is not 0, and
    // OnPlayWithAnimalClick shows the outing instead of the choice of places.
    cur_info->play_left_time = static_cast<float>(playInfo.playTime) * 60.0f;
    cur_info->time_stamp_ = ModAnimals::Now();
    cur_info->playPlaceIndex = placeIndex;
    // Started after the record has its time left, time stamp and place, so the timer begins with a
    // complete record.
    if (component_) component_->OnAnimalPlayTimerStart();
    MoveBar(false);
}

void InteractiveBoard::AnimalPlayGoToPlace(const engine::Vector3& position, PlayPlaceType placeType) {
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals || animals->PowerValue() <= static_cast<float>(kStrokeCost)) {
        PowerNotEnoughDialog::Show();
        return;
    }
    // Once the power check has passed the offered places are cleared, so a second one can't be
    // picked for the same run. The record itself is filled in by AnimalPlayStart, not here.
    if (UIHUD* hud = UIHUD::Ins()) hud->ClearAllLeastPlayPos();
    animals->SetPowerValue(animals->PowerValue() - static_cast<float>(kStrokeCost));
    if (cur_aniaml_ai) cur_aniaml_ai->RunToFixedPlace(position, placeType);
}

void InteractiveBoard::EnterAnimalPlayStatusUI() {
    // OnUIResume comes through here when the mode is PlayBack, which puts the camera back on the
    // animal and clears the place markers.
    curBackType = BackType::PlayBack;
    if (CameraController* cam = CameraController::Ins()) cam->AnimalPlayCameraShow(AnimalObject());
    if (UIHUD* hud = UIHUD::Ins()) hud->ClearAllAnimalPlayPos();
    MoveBar(false);
}

void InteractiveBoard::BackToBaseInteractiveUI() {
    // As in CloseAnimalPlayBall, the mode is BaseBack before the camera is back, so the button
    // stays hidden until then.
    if (normalBackBtn) normalBackBtn->SetActive(false);
    MoveBar(false);
    curBackType = BackType::BaseBack;
    if (questionBtn) questionBtn->SetActive(false);
    engine::Ref<InteractiveBoard> self(this);
    // The button and the bar return together, after the camera's move or at once if there is no
    // camera.
    auto back = [self] {
        if (!self) return;
        if (self->normalBackBtn) self->normalBackBtn->SetActive(true);
        self->MoveBar(true);
    };
    if (CameraController* cam = CameraController::Ins()) cam->SetCameraLookAt(AnimalObject(), back);
    else back();
    if (UIHUD* hud = UIHUD::Ins()) hud->ClearAllAnimalPlayPos();
}

// --- rename, replace, help, back ---

void InteractiveBoard::OnModifyNameBtnClick() {
    if (!cur_info) return;
    Stat(GameClient::StatEvent::RenameDialogOpenTimes, "RenameDialogOpenTimes");
    // Set before the dialog opens, because OnUIResume relies on it to bring the bar back
    // afterwards.
    curBackType = BackType::ModifyNameBack;
    if (questionBtn) questionBtn->SetActive(false);
    if (normalBackBtn) normalBackBtn->SetActive(false);
    ModifyNamePlayModeDialog::Show(cur_info);
    MoveBar(false);
}

void InteractiveBoard::OnReplaceBtnClick() {
    if (ReplacementChooseNextDialog::IsOpen()) return;
    if (!cur_info) {
        CommonTip::Show(LocalizedUtil::T("REPLACEMENTCHOOSEDIALOG_ONCONFIRMBTNCLICK"));
        return;
    }
    ModAnimals* animals = ModAnimals::Ins();
    // The candidates are checked first, so the dialog never opens from here with nothing to
    // choose; the player gets a tip instead.
    if (!animals || animals->GetChooseNextAnimals(*cur_info).empty()) {
        CommonTip::Show(LocalizedUtil::T("INTERACTIVEBOARD_ONREPLACEBTNCLICK"));
        return;
    }
    ReplacementChooseNextDialog::Show(cur_info, true);
}

void InteractiveBoard::OnQuestionBtnClick() {
    // Each mode opens its own guide; in the others the button does nothing.
    switch (curBackType) {
        case BackType::StrokeBack: PlayStrokeTip::Show(questionBtn.get()); break;
        case BackType::ThrowBallBack: PlayFeedTip::Show(); break;
        case BackType::AnimalFirstPlay: PlayTourTip::Show(); break;
        default: break;
    }
}

void InteractiveBoard::OnCloseBtnClick() {
    if (timeChanger) timeChanger->SetActive(false);
    // Back goes one step at a time: during stroking the first tap only ends the stroking and
    // returns to BaseBack, and the next one closes the board.
    switch (curBackType) {
        case BackType::BaseBack: {
            if (ModMenu* root = ModMenu::Ins())
                if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
            // The camera follows the animal for as long as the board is open, so it is released
            // only here, where the board itself goes.
            if (CameraController* cam = CameraController::Ins()) cam->StopFollowAnimla();
            if (UIHUD* hud = UIHUD::Ins()) hud->ClearAllLeastPlayPos();
            break;
        }
        case BackType::ModifyNameBack: MoveBar(true); break;
        case BackType::StrokeBack: OnStrokeBackBtnClick(); break;
        // Watching an outing and choosing a place leave by the same way, which also clears the
        // place markers.
        case BackType::PlayBack:
        case BackType::AnimalFirstPlay: BackToBaseInteractiveUI(); break;
        case BackType::ThrowBallBack: CloseAnimalPlayBall(); break;
    }
}

}  // namespace UI
