#pragma once
// The home screen over the park: the top resource bar, the bottom tab buttons, the side buttons that
// open the game's dialogs, their red points and the slide-up menu panel. Shown once loading is done,
// for the whole run. Other parts of the game slide its bars away around camera moves, and the
// tutorial reveals its buttons one by one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class MagicalAnimalShowArea;
class TabContent;

class MainBoard : public PlumeUI::SingleUiBehaviour<MainBoard>, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/MainBoard";
    static constexpr float kHiddenTopY = 2300.0f;
    static constexpr float kHiddenTabY = -2000.0f;

    // The group Show opened; the boards that return to the main board go back to it.
    static std::weak_ptr<PlumeUI::UIGroup> UiGroup;

    // Covers the root stack with the board (a new page).
    static void Show();

    // --- template references ---
    engine::Ref<engine::GameObject> tujianxiaohongdian;
    engine::Ref<engine::GameObject> littleGame2tujian;
    engine::Ref<engine::GameObject> littleGame2tujiantarget;
    engine::Ref<engine::GameObject> redpoint;
    engine::Ref<engine::GameObject> acredpoint;
    engine::Ref<engine::GameObject> AcIcon;
    engine::Ref<engine::GameObject> yindao1;
    engine::Ref<engine::GameObject> coinObj;
    engine::Ref<engine::GameObject> btnObj;
    engine::Ref<engine::GameObject> animalBtnObj;
    engine::Ref<engine::GameObject> landBtnObj;
    engine::Ref<engine::GameObject> produceBtnObj;
    engine::Ref<engine::GameObject> leftBtns;
    engine::Ref<engine::GameObject> achievementRedPoint;
    engine::Ref<engine::GameObject> topObj;
    engine::Ref<engine::GameObject> tabObj;
    engine::Ref<engine::GameObject> adBtnObj;
    engine::Ref<MagicalAnimalShowArea> _MagicalAnimalShowArea;
    engine::Ref<TabContent> _TabContent;

    // True while the bars are slid away.
    bool IsHideUI = false;

    // Slides both bars away in `time` seconds; with autoShow they come back after 3 s of real time.
    void HideUI(bool autoShow, float time);
    void ShowUI();

    // Tutorial reveals.
    void OnlyShowCoin();
    void ShowLandBtn();
    void ShowAnimalBtn();
    void ShowProduceBtn();
    void ShowOtherBtn();
    void ActiveLeftBtns();

    // Button handlers.
    void FeedBackClick();
    void LuckyGameBtnClick();
    void ShowMonthSignDialog();
    void ShowTotalAcDialog();
    void OnTechnologyDialogShow();
    void ShowSettingDialog();
    void OnMoreGame();
    void ShowDailyTaskDialog();
    void ShowShopDialog();
    void ShowAchievementDialog();
    void ShowPhotoDialog();
    void OnIllustratedHandbookBtnClick();
    void OnKeepAcButtonClick();
    void ShowAnimalsListDialog();
    void OnChrAcButtonClick();

    // Sends StatEvent.MainBoard with "按钮" = label.
    static void MainStateEvent(const std::string& label);
    // Recomputes the activity red points.
    void RedPointControl();

    // Listeners.
    void AchievementComplete();
    void AdBtnModChange(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    void TujianTaskReach(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    void LittleGame2Tujian(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    void Yindaodianjitujian(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    // The board opens with no arguments: OnUIShow runs this step last.
    void OnUIShowArgs();
    void OnUIResume(bool fromCover) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

    float originTopY() const { return _originTopY; }
    float originTabY() const { return _originTabY; }

private:
    float _originTopY = 0;
    float _originTabY = 0;
    float t = 0;
    bool subscribed_ = false;
    GameClient::Delegate<> achievementListener_;
    GameClient::EventListener adBtnListener_;
    GameClient::EventListener tujianTaskListener_;
    GameClient::EventListener littleGameListener_;
    GameClient::EventListener yindaoListener_;
};

}  // namespace UI
