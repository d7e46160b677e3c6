/*
 * Drives the home screen: button names arriving through OnEventDelegate are looked up in a table
 * and run a handler, which mostly opens one dialog. OnUIShow sets the marks and then calls
 * OnUIShowArgs, which records the resting heights of the two bars and subscribes to game events
 * once; OnDestroy takes those subscriptions back. HideUI and ShowUI work from the recorded
 * heights, so the board has to be shown before ShowUI can bring the bars home. The red points are
 * refreshed both by events and by a timer in Update, since parts of their state are simply polled.
 */
#include "game/hud/MainBoard.h"

#include <any>

#include "activities/achievements/AchievementDialog.h"
#include "activities/achievements/AchievementMod.h"
#include "activities/festival/ChrActivityDialog.h"
#include "activities/festival/ModNewYear.h"
#include "activities/guide/GuideMod.h"
#include "activities/guide/WaitEvolveLand.h"
#include "activities/keep/AcTotalDialog.h"
#include "activities/keep/KeepActivityDialog.h"
#include "activities/signin/DailySign.h"
#include "activities/signin/MonthSignDialog.h"
#include "activities/signin/MonthSignMod.h"
#include "activities/tasks/DailyTaskDialog.h"
#include "client/account/KelvoPassUI.h"
#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/Timer.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/hud/TabContent.h"
#include "game/lands/LandMod.h"
#include "game/produce/TechnologyDialog.h"
#include "game/settings/SettingDialog.h"
#include "game/shop/WelfareDialog.h"
#include "minigames/handbook/IllustrationDialog.h"
#include "world/animals/MagicalAnimalShowArea.h"
#include "world/animals/OwnAnimalsDialog.h"
#include "world/camera/CameraController.h"
#include "world/camera/PhotoDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

// Weak, so it does not keep the group alive: whoever uses it has to lock it and handle an empty
// result.
std::weak_ptr<PlumeUI::UIGroup> MainBoard::UiGroup;

ENGINE_REGISTER_COMPONENT(MainBoard, "MainBoard");

namespace {

// Seconds between two polls of the activity red points in Update.
constexpr float kRedPointInterval = 2.0f;

// Accepts an empty reference, so callers need no check of their own for a template object that is
// not set.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Places an object `by` below (or beside) its place and moves it back there.
void SlideIn(engine::GameObject* object, engine::Vector3 offsetFrom, float duration, float delay = 0) {
    if (!object) return;
    engine::Transform* t = object->transform();
    // A tween still running on this transform would fight the new one over the position.
    engine::Tweens::Kill(t);
    // The position held on entry is the destination, so the object should be at rest when this is
    // called. With x = 50 and an offset of 200 it starts at 250 and travels back to 50.
    const engine::Vector3 place = t->localPosition();
    t->SetLocalPosition(place + offsetFrom);
    engine::Tweens::LocalMove(t, place, duration).SetDelay(delay);
}

// Slides in from a local height `fromY`.
void SlideInFromY(engine::GameObject* object, float fromY, float duration, float delay = 0) {
    if (!object) return;
    // Turns the absolute start height into an offset for SlideIn. For a place at y = 100 and fromY
    // = -400 the offset is -500, which puts the start at exactly -400; x and z do not change.
    SlideIn(object, {0, fromY - object->transform()->localPosition().y, 0}, duration, delay);
}

bool GuideDone() { return GameData::IsGuideDone; }

}  // namespace

void MainBoard::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        // Without a root stack nothing is opened and UiGroup keeps its former value.
        engine::Log::Error("MainBoard.Show: no root dialog stack");
        return;
    }
    UiGroup = root->Cover({kTemplate});
}

// Lists the references the template supplies. Runtime state such as the bar heights, the poll
// timer and the listeners is left out and is built up after the board is shown.
void MainBoard::Serialize(engine::Fields& f) {
    f("tujianxiaohongdian", tujianxiaohongdian);
    f("littleGame2tujian", littleGame2tujian);
    f("littleGame2tujiantarget", littleGame2tujiantarget);
    f("redpoint", redpoint);
    f("acredpoint", acredpoint);
    f("AcIcon", AcIcon);
    f("yindao1", yindao1);
    f("coinObj", coinObj);
    f("btnObj", btnObj);
    f("animalBtnObj", animalBtnObj);
    f("landBtnObj", landBtnObj);
    f("produceBtnObj", produceBtnObj);
    f("leftBtns", leftBtns);
    f("achievementRedPoint", achievementRedPoint);
    f("topObj", topObj);
    f("tabObj", tabObj);
    f("adBtnObj", adBtnObj);
    f("_MagicalAnimalShowArea", _MagicalAnimalShowArea);
    f("_TabContent", _TabContent);
}

bool MainBoard::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    using Handler = void (MainBoard::*)();
    // Maps the name a button sends to its handler. A new button needs a row here, otherwise its
    // name falls through to the false at the end. The handlers take no arguments, so the event's
    // parameters are ignored.
    static const std::pair<const char*, Handler> handlers[] = {
        {"FeedBackClick", &MainBoard::FeedBackClick},
        {"LuckyGameBtnClick", &MainBoard::LuckyGameBtnClick},
        {"ShowMonthSignDialog", &MainBoard::ShowMonthSignDialog},
        {"ShowTotalAcDialog", &MainBoard::ShowTotalAcDialog},
        {"OnTechnologyDialogShow", &MainBoard::OnTechnologyDialogShow},
        {"ShowSettingDialog", &MainBoard::ShowSettingDialog},
        {"OnMoreGame", &MainBoard::OnMoreGame},
        {"ShowDailyTaskDialog", &MainBoard::ShowDailyTaskDialog},
        {"ShowShopDialog", &MainBoard::ShowShopDialog},
        {"ShowAchievementDialog", &MainBoard::ShowAchievementDialog},
        {"ShowPhotoDialog", &MainBoard::ShowPhotoDialog},
        {"OnIllustratedHandbookBtnClick", &MainBoard::OnIllustratedHandbookBtnClick},
        {"OnKeepAcButtonClick", &MainBoard::OnKeepAcButtonClick},
        {"ShowAnimalsListDialog", &MainBoard::ShowAnimalsListDialog},
        {"OnChrAcButtonClick", &MainBoard::OnChrAcButtonClick},
    };
    for (const auto& [name, handler] : handlers) {
        if (method == name) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

// --- showing ---

void MainBoard::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::SingleUiBehaviour<MainBoard>::OnUIShow(args);
    DataStorage* storage = DataStorage::Ins();
    // The flag lives in DataStorage and is cleared when the handbook is opened, so a pending dot
    // comes back each time the board is shown until then.
    SetShown(tujianxiaohongdian, storage && storage->RedPoint4TujianOut);
    RedPointControl();
    ModNewYear* festival = ModNewYear::Ins();
    SetShown(AcIcon, festival && festival->isOpenNewYear);
    // This only hides. During the tutorial the side buttons return through ShowProduceBtn or
    // ActiveLeftBtns.
    if (!GuideDone()) SetShown(leftBtns, false);
    OnUIShowArgs();
}

void MainBoard::OnUIShowArgs() {
    // Both heights are read again on every show, ahead of the subscription check. ShowUI slides
    // the bars back to these values, so the bars must be at rest at this moment; a height read
    // halfway through a slide would become the new home.
    if (topObj) _originTopY = topObj->transform()->localPosition().y;
    if (tabObj) _originTabY = tabObj->transform()->localPosition().y;
    AchievementComplete();
    // A repeated show refreshes the heights and the achievement dot and stops here. Registering
    // again would overwrite the stored listeners, leaving OnDestroy unable to remove the first
    // set.
    if (subscribed_) return;
    subscribed_ = true;
    if (AchievementMod* achievements = AchievementMod::Ins()) {
        engine::Ref<MainBoard> self(this);
        achievementListener_ = GameClient::Delegate<>([self] {
            if (self) self->AchievementComplete();
        });
        achievements->AchievementComplete.Add(achievementListener_);
    }
    engine::Ref<MainBoard> self(this);
    // Wraps a member function as a listener that looks the board up at call time and does nothing
    // if it is gone. The results are stored in fields because Remove in OnDestroy needs the same
    // listener that was registered.
    auto bind = [self](void (MainBoard::*handler)(const GameClient::ClientEvent&,
                                                  const std::optional<GameClient::EventArgs>&)) {
        return GameClient::EventListener(
            [self, handler](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
                if (MainBoard* board = self.get()) (board->*handler)(e, a);
            });
    };
    adBtnListener_ = bind(&MainBoard::AdBtnModChange);
    tujianTaskListener_ = bind(&MainBoard::TujianTaskReach);
    littleGameListener_ = bind(&MainBoard::LittleGame2Tujian);
    yindaoListener_ = bind(&MainBoard::Yindaodianjitujian);
    EventManage::AdBtnModChange.Register(adBtnListener_);
    EventManage::TujianTaskReach.Register(tujianTaskListener_);
    EventManage::LittleGame2Tujian.Register(littleGameListener_);
    EventManage::Yindaodianjitujian.Register(yindaoListener_);
    // The event reports changes only, so the handler is called once by hand to bring the button in
    // line with the current mode. Empty arguments are fine because that handler does not read
    // them.
    AdBtnModChange(EventManage::AdBtnModChange, GameClient::EventArgs{});
}

void MainBoard::OnDestroy() {
    // A board that was never shown has registered nothing and has nothing to remove.
    if (subscribed_) {
        EventManage::AdBtnModChange.Remove(adBtnListener_);
        EventManage::TujianTaskReach.Remove(tujianTaskListener_);
        EventManage::LittleGame2Tujian.Remove(littleGameListener_);
        EventManage::Yindaodianjitujian.Remove(yindaoListener_);
        // The module is fetched again rather than remembered, since it may no longer exist when
        // the board is destroyed.
        if (AchievementMod* achievements = AchievementMod::Ins()) achievements->AchievementComplete.Remove(achievementListener_);
    }
    PlumeUI::SingleUiBehaviour<MainBoard>::OnDestroy();
}

void MainBoard::OnUIResume(bool fromCover) {
    PlumeUI::SingleUiBehaviour<MainBoard>::OnUIResume(fromCover);
    // During the tutorial a resume does no more than the base class step; the animal info and red
    // points are refreshed here only once it is done.
    if (!GuideDone()) return;
    if (TabContent* tabs = TabContent::Ins()) tabs->OnRefreshOwnAnimalInfo();
    RedPointControl();
}

void MainBoard::Update() {
    // The timer starts at 0, so the first frame with a positive delta polls at once. After that,
    // 0.01 left and a 0.016 s frame give -0.006, which polls and sets the timer back to 2 s; the
    // small overshoot is dropped. A delta of zero leaves it standing.
    t -= engine::Time::deltaTime();
    if (t < 0) {
        t = kRedPointInterval;
        RedPointControl();
    }
}

// --- red points ---

void MainBoard::RedPointControl() {
    // One dot stands for several sources, joined by "or": a daily sign not yet collected, a
    // monthly sign, an extra monthly sign, or the Liucun tasks and exchange. A missing module
    // counts as nothing to collect.
    bool activity = DailySign::Status() != DailyStatus::AlreadyGet;
    MonthSignMod* month = MonthSignMod::Ins();
    activity = activity || (month && month->CanMonthSign);
    activity = activity || (month && month->CanUseMonthSignExtra());
    DataStorage* storage = DataStorage::Ins();
    // The task count and the exchange matter only while IsLiucunExist holds, so that test has to
    // come first.
    activity = activity || (storage && storage->IsLiucunExist() &&
                            (storage->redpointliucunrenwu > 0 || storage->AcCanExchange()));
    SetShown(redpoint, activity);
    // Decided apart from the sources above, so either dot can be lit without the other.
    SetShown(acredpoint, ChrActivityDialog::CanExchange());
}

void MainBoard::AchievementComplete() {
    AchievementMod* achievements = AchievementMod::Ins();
    // Runs on every show and again whenever the achievement module raises its event; without the
    // module the dot is hidden.
    SetShown(achievementRedPoint, achievements && achievements->ShowRedPoint());
}

void MainBoard::TujianTaskReach(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    // Only ever switches the dot on; opening the handbook switches it off.
    SetShown(tujianxiaohongdian, true);
}

void MainBoard::Yindaodianjitujian(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    // Stays visible until OnIllustratedHandbookBtnClick hides it.
    SetShown(yindao1, true);
}

void MainBoard::AdBtnModChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    GameData* data = GameData::Ins();
    // The mode is read from GameData and not from the event, which is what lets OnUIShowArgs call
    // this directly.
    const bool on = data && data->AdBtnMode;
    if (!adBtnObj) return;
    // Remembered before SetActive so that a repeated event with the mode already on does not
    // replay the slide.
    const bool wasShown = adBtnObj->activeSelf();
    adBtnObj->SetActive(on);
    // Enters from 200 units to the right of its place.
    if (on && !wasShown) SlideIn(adBtnObj.get(), {200, 0, 0}, 0.3f);
}

void MainBoard::LittleGame2Tujian(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
    if (!littleGame2tujian) return;
    int count = 0;
    std::vector<engine::SpriteRef> sprites;
    if (args && !args->empty()) {
        // The first argument is the count and the rest are sprites. The pointer form of any_cast
        // yields null on a different type instead of throwing, so a count that is not an int32_t
        // stays 0.
        if (const auto* n = std::any_cast<int32_t>(&(*args)[0])) count = *n;
        for (size_t i = 1; i < args->size(); ++i) {
            const auto* sprite = std::any_cast<engine::SpriteRef>(&(*args)[i]);
            // An argument of another type becomes an empty sprite rather than being skipped, which
            // keeps each sprite at the index of its slot.
            sprites.push_back(sprite ? *sprite : nullptr);
        }
    }
    // The group has two slots; a count beyond them, or beyond the sprites passed, shows what exists.
    const int slots = static_cast<int>(std::min<size_t>(2, littleGame2tujian->transform()->childCount()));
    // A count of 3 with two slots and one sprite becomes 1, and a negative count becomes 0, so the
    // sprite index below stays in range.
    count = std::clamp(count, 0, std::min(slots, static_cast<int>(sprites.size())));
    littleGame2tujian->SetActive(true);
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* slot = littleGame2tujian->transform()->GetChild(static_cast<size_t>(i))->gameObject();
        // Slots beyond the count are switched off explicitly, as they may still be on from an
        // earlier call.
        slot->SetActive(i < count);
        if (i < count) {
            if (auto* image = slot->GetComponent<engine::Image>()) image->SetSprite(sprites[static_cast<size_t>(i)]);
        }
    }
    engine::Transform* t = littleGame2tujian->transform();
    // A flight still under way must stop before the group is put back at its start, or it would go
    // on moving and shrinking it.
    engine::Tweens::Kill(t);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    // Start and target use different spaces: the group is reset in local coordinates but flies to
    // the target's world position, so the two need not share a parent.
    if (littleGame2tujiantarget) engine::Tweens::Move(t, littleGame2tujiantarget->transform()->position(), 1.0f);
    engine::Ref<engine::GameObject> group = littleGame2tujian;
    // Shrinking takes the same second as the flight, so the group is switched off as it arrives.
    // Its scale stays at zero until the next call resets it.
    engine::Tweens::Scale(t, 0.0f, 1.0f).OnComplete([group] {
        if (group) group->SetActive(false);
    });
}

// --- bars ---

void MainBoard::HideUI(bool autoShow, float time) {
    // Set as the slide begins, so it is already true while the bars are still moving.
    IsHideUI = true;
    if (topObj) {
        // Stops an earlier slide first, so that hiding during a ShowUI does not leave two tweens
        // pulling the bar in opposite directions.
        engine::Tweens::Kill(topObj->transform());
        engine::Tweens::LocalMoveY(topObj->transform(), kHiddenTopY, time);
    }
    if (tabObj) {
        engine::Tweens::Kill(tabObj->transform());
        engine::Tweens::LocalMoveY(tabObj->transform(), kHiddenTabY, time);
    }
    // The tip is hidden along with the bars only if its tab is open; ShowUI brings it back under
    // the same condition.
    if (Guide::WaitEvolveLand* hint = Guide::WaitEvolveLand::Ins(); hint && hint->_isOpenTab) hint->HideTip(false);
    if (autoShow) {
        engine::Ref<MainBoard> self(this);
        // The delay counts from this call and not from the end of the slide: with a time of 0.5
        // the bars are fully away for about 2.5 s.
        Timer::Schedule(
            [self] {
                if (self) self->ShowUI();
            },
            3.0, true);
    }
}

void MainBoard::ShowUI() {
    if (topObj) {
        engine::Tweens::Kill(topObj->transform());
        // The way back takes half a second whatever time HideUI was given, and ends at the height
        // recorded by OnUIShowArgs.
        engine::Tweens::LocalMoveY(topObj->transform(), _originTopY, 0.5f);
    }
    if (tabObj) {
        engine::Tweens::Kill(tabObj->transform());
        engine::Tweens::LocalMoveY(tabObj->transform(), _originTabY, 0.5f);
    }
    IsHideUI = false;
    // Bringing the bars back also releases the camera, for a timed return as well as a direct
    // call.
    if (CameraController* camera = CameraController::Ins()) camera->OutCamera();
    if (Guide::WaitEvolveLand* hint = Guide::WaitEvolveLand::Ins(); hint && hint->_isOpenTab) hint->SwitchTip(true);
}

// --- tutorial reveals ---

void MainBoard::OnlyShowCoin() {
    // Clears the board for the tutorial; the reveals below switch these groups on again one at a
    // time. The coin display is only slid in, not activated.
    SetShown(btnObj, false);
    SetShown(animalBtnObj, false);
    SetShown(landBtnObj, false);
    SetShown(produceBtnObj, false);
    SlideInFromY(coinObj.get(), 250, 0.5f);
}

void MainBoard::ShowLandBtn() {
    // Activated before sliding; SlideIn itself moves an object but does not switch it on.
    SetShown(landBtnObj, true);
    SlideInFromY(landBtnObj.get(), -400, 0.5f);
}

void MainBoard::ShowAnimalBtn() {
    SetShown(animalBtnObj, true);
    SlideInFromY(animalBtnObj.get(), -400, 0.5f);
}

void MainBoard::ShowProduceBtn() {
    // OnUIShow hid this group for the tutorial, so it has to be switched on along with the button.
    SetShown(leftBtns, true);
    SetShown(produceBtnObj, true);
    SlideInFromY(produceBtnObj.get(), -400, 0.5f);
}

void MainBoard::ShowOtherBtn() {
    SetShown(btnObj, true);
    // SlideIn applies the start position at once and delays only the movement, so the group waits
    // at height 250 for 0.3 s.
    SlideInFromY(btnObj.get(), 250, 0.5f, 0.3f);
}

void MainBoard::ActiveLeftBtns() { SetShown(leftBtns, true); }

// --- handlers ---

void MainBoard::MainStateEvent(const std::string& label) {
    GameClient::StatEvent::MainBoard.Trigger(GameClient::StatParams{{"按钮", label}});
}

void MainBoard::FeedBackClick() {
    GameClient::Client* client = GameClient::Client::Ins();
    GameClient::KelvoPassUI::Show(client && client->Config ? client->Config->VeskAppID : std::string(), nullptr,
                      GameClient::KelvoPassUI::Panel::About);
    // Counted under the settings dialog's event, not the board's own, and sent even when there is
    // no client.
    GameClient::StatEvent::SetDialog.Trigger(GameClient::StatParams{{"反馈", int32_t(1)}});
}

void MainBoard::LuckyGameBtnClick() { AcTotalDialog::Show(AcDialog::LuckyGame); }

void MainBoard::ShowMonthSignDialog() { MonthSignDialog::Show(false); }

void MainBoard::ShowTotalAcDialog() { AcTotalDialog::Show(AcDialog::KeepTask); }

void MainBoard::OnTechnologyDialogShow() {
    if (!GuideDone()) {
        // The tutorial's pointer at this button is taken away before the dialog opens, so that it
        // does not linger over it.
        if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(GuideStep::OpenProduce, 0.2f);
    }
    TechnologyDialog::Show();
}

void MainBoard::ShowSettingDialog() {
    SettingDialog::Show();
    MainStateEvent(LocalizedUtil::T(LString::UI_MAINBOARD_SHOWSETTINGDIALOG));
}

void MainBoard::OnMoreGame() {
    GameClient::Client* client = GameClient::Client::Ins();
    // Handled by the platform's native module; without one the tap does nothing.
    if (client && client->Native) client->Native->MoreGame();
}

void MainBoard::ShowDailyTaskDialog() {
    DailyTaskDialog::Show();
    MainStateEvent(LocalizedUtil::T(LString::UI_MAINBOARD_SHOWDAILYTASKDIALOG));
}

void MainBoard::ShowShopDialog() { WelfareDialog::Show(); }

void MainBoard::ShowAchievementDialog() {
    AchievementDialog::Show();
    MainStateEvent(LocalizedUtil::T(LString::UI_MAINBOARD_SHOWACHIEVEMENTDIALOG));
}

void MainBoard::ShowPhotoDialog() {
    PhotoDialog::Show();
    MainStateEvent(LocalizedUtil::T(LString::UI_MAINBOARD_SHOWPHOTODIALOG));
}

void MainBoard::OnIllustratedHandbookBtnClick() {
    SetShown(yindao1, false);
    SetShown(tujianxiaohongdian, false);
    // Hiding the dot is not enough: OnUIShow reads this flag and would light it again on the next
    // show.
    if (DataStorage* storage = DataStorage::Ins()) storage->RedPoint4TujianOut = false;
    IllustrationDialog::Show();
}

void MainBoard::OnKeepAcButtonClick() { KeepActivityDialog::Show(); }

void MainBoard::ShowAnimalsListDialog() {
    LandMod* lands = LandMod::Ins();
    // The animal list opens only once land 2 is unlocked. A missing module or an unknown land
    // counts as locked and gives the tip instead.
    const LandInfo* land2 = lands ? lands->Find(2) : nullptr;
    if (land2 && land2->IsUnlock) {
        OwnAnimalsDialog::Show();
    } else {
        CommonTip::Show(LocalizedUtil::T(LString::hdjs_1));
    }
}

void MainBoard::OnChrAcButtonClick() { ChrActivityDialog::Show(); }

}  // namespace UI
