// The close-up board on a booted park: the likability tips by band, stroking (holds, gains, the
// fourth), the power rule and the refill dialog, the kinds without interaction, the help overlays,
// the outing's start, the mode dialog, the -120 s button and the reward, the speed button, the
// three-outing rule and the naming rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/DataConfig.h"
#include "game/data/GlobalData.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/ChangeTime.h"
#include "world/animals/ChooseAnimalPlayPosDialog.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"
#include "world/animals/PowerNotEnoughDialog.h"
#include "world/animals/PlayStrokeTip.h"
#include "world/camera/PhotoDialog.h"
#include "world/scene/UIHUD.h"

namespace {

using Plume::Localization::LocalizedUtil;
using UI::InteractiveBoard;
using UI::ModAnimals;

// Boots a park from a prepared save, opens the close-up board on one of its animals and calls the
// board's handlers or taps its buttons. Results are read from the animal's record, the power
// value, the toast and the nodes on screen. A save and a boot must come before Record() or Open(),
// which use the animals loaded then. The record is shared with the running game, so a test can
// write an outing's time left or a name into it and see the board respond. Seconds and Frames
// advance the game between an action and its check wherever the effect needs time.
class Board : public testing_support::GameTest {
protected:
    // The photo flag is static, so without this reset it would carry over into the next test of
    // the process.
    void TearDown() override {
        // A board left open holds the photo flag.
        UI::PhotoDialog::IsPhoto = false;
        testing_support::GameTest::TearDown();
    }
    // The save must be committed before the boot that reads it. The three seconds let the park
    // settle before a board is opened.
    void Play(int animals = 1) {
        testing_support::SavedGame(dataDir()).GuideDone().LandAnimals(0, 1001, animals).Commit();
        BootToBoard();
        Seconds(3);
    }
    static ModAnimals& Animals() { return *ModAnimals::Ins(); }
    // at() throws on an index past the owned animals, so a wrong save fails clearly instead of
    // reading beyond the list.
    static UI::OwnAnimalPtr Record(int i = 0) { return Animals().own_animals().at(static_cast<size_t>(i)); }
    // The result can be null when no board came up, so tests check it before use. The wait comes
    // before Ins() is read.
    static InteractiveBoard* Open(int i = 0) {
        InteractiveBoard::Show(Record(i));
        Seconds(2);
        return InteractiveBoard::Ins();
    }
    // With no tip on screen this gives an empty string, so a comparison fails readably instead of
    // dereferencing null.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
    // Holds the primary pointer for `seconds`, then lets go.
    static void Hold(double seconds) {
        engine::Input::InjectMouseButton(0, true, {540, 900});
        Frames(1);
        // The frame run after the press already counts towards the hold, so it is taken off here:
        // Hold(2.0) lasts exactly 2.0 s. `seconds` must be at least one frame.
        Seconds(seconds - kFrame);
        engine::Input::InjectMouseButton(0, false, {540, 900});
        Frames(1);
    }
};

TEST_F(Board, StrokingGainsThirtyPerHoldOfMoreThanTwoSecondsThreeTimes) {
    Play();
    InteractiveBoard* board = Open();
    ASSERT_NE(board, nullptr);
    Animals().SetPowerValue(50);
    board->OnStrokeBtnClick();
    EXPECT_TRUE(board->is_in_stroke_status);
    // The 10 power is spent on entering the mode, not on each hold.
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 40);
    Hold(1.9);
    EXPECT_FLOAT_EQ(Record()->likability, 0) << "under 2 s gives nothing";
    // The gains add up to 30, 60 and 90. Each hold is a separate press, so the time starts again
    // with every one.
    for (int gain = 1; gain <= 3; ++gain) {
        Hold(2.1);
        EXPECT_FLOAT_EQ(Record()->likability, 30.0f * gain);
    }
    Hold(2.1);
    EXPECT_FLOAT_EQ(Record()->likability, 90) << "a fourth gain is refused";
    EXPECT_EQ(Toast(), LocalizedUtil::T("DONT_TOUCH_ME"));
    board->OnCloseBtnClick();  // stroke mode's back
    EXPECT_FALSE(board->is_in_stroke_status);
    EXPECT_EQ(board->curBackType, UI::BackType::BaseBack);
}

TEST_F(Board, TenPowerOpensStrokeModeButNotAMarkerRun) {
    Play();
    InteractiveBoard* board = Open();
    // Exactly the cost: stroke mode accepts it and leaves 0, while the marker run below refuses
    // the same amount.
    Animals().SetPowerValue(10);
    board->OnStrokeBtnClick();
    EXPECT_TRUE(board->is_in_stroke_status);
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 0);
    // Stroke mode is left first, so that the marker run starts from the plain board.
    board->OnStrokeBackBtnClick();
    Animals().SetPowerValue(10);
    board->AnimalPlayGoToPlace({0, 0, 0}, UI::PlayPlaceType::Eat);
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 10) << "a marker run needs more than 10";
    EXPECT_NE(engine::UIScript::FindNode("PowerNotEnoughNewDialog"), nullptr);
}

TEST_F(Board, ShortPowerWithoutRefillsOnlyTips) {
    Play();
    InteractiveBoard* board = Open();
    Animals().SetPowerValue(5);
    // With no refills left there is nothing to offer, so short power gives the toast and no
    // dialog.
    UI::DataStorage::Ins()->shopAdAnimalIntPower = 0;
    board->OnStrokeBtnClick();
    EXPECT_FALSE(board->is_in_stroke_status);
    EXPECT_EQ(Toast(), LocalizedUtil::T("PowerNotEnough"));
    EXPECT_EQ(engine::UIScript::FindNode("PowerNotEnoughNewDialog"), nullptr);
    // A refused payment returns false; 5 is less than 10.
    EXPECT_FALSE(InteractiveBoard::ReducePower(10));
}

TEST_F(Board, AnOutingRunsItsMinutesAndTheSkipEndsItOnTheNextFrame) {
    Play();
    InteractiveBoard* board = Open();
    const auto modes = UI::ChooseAnimalPlayPosDialog::ReadModes();
    ASSERT_GE(modes.size(), 3u);
    board->AnimalPlayStart(modes[0], 0);
    // The mode gives its time in minutes, the record counts down in seconds.
    EXPECT_FLOAT_EQ(Record()->play_left_time, modes[0].playTime * 60.0f);
    // Less than the 120 s that the button takes off, so one tap ends the outing. The time left
    // then reads -1, the mark of a waiting reward, and not 100 - 120 = -20.
    Record()->play_left_time = 100;
    engine::GameObject* skip = nullptr;
    // The button is created by hand on the board's object, so the test need not wait for the scene
    // to offer it.
    UIHUD::Ins()->GenAnimalPlayTimeGetBtn(board->Component()->gameObject());
    ASSERT_TRUE((skip = engine::UIScript::FindNode("PlayTimeGetBtn")) != nullptr);
    ASSERT_TRUE(engine::UIScript::Tap("PlayTimeGetBtn").clicked);
    Frames(2);
    EXPECT_NEAR(Record()->play_left_time, -1, 0.01) << "ended, the reward waits";
    ASSERT_NE(engine::UIScript::FindNode("PlayLikabilityGetBtn"), nullptr);
    // Taken before both claims, so the difference checked below also shows that the second claim
    // added no love.
    const UI::BigInteger love = UI::GameData::Ins()->TotalLove();
    EXPECT_TRUE(UI::AnimalPlayController::GetPlayLikabilityReward(Record()));
    EXPECT_FALSE(UI::AnimalPlayController::GetPlayLikabilityReward(Record())) << "paid once";
    EXPECT_FLOAT_EQ(Record()->likability, modes[0].likability);
    EXPECT_EQ(UI::GameData::Ins()->TotalLove() - love,
              UI::BigInteger(modes[0].loveHeart) * UI::BigInteger(Animals().LoveAmountPerMinute()));
}

TEST_F(Board, TheSpeedCyclesOneTwoThreeAndABoardStartsAtOne) {
    Play();
    InteractiveBoard* board = Open();
    auto* speed = board->timeChanger->GetComponent<UI::ChangeTime>();
    ASSERT_NE(speed, nullptr);
    // The changer is switched on and given a frame before its click handler is used.
    board->timeChanger->SetActive(true);
    Frames(1);
    // The first click goes from 1 to 2, the third wraps from 3 to 1, and the fourth shows that the
    // cycle goes on.
    for (float want : {2.0f, 3.0f, 1.0f, 2.0f}) {
        speed->OnTimeChangeClick();
        EXPECT_FLOAT_EQ(UI::GlobalData::PlaySpeed(), want);
        // The cast drops the decimals: the label is X2, not X2.000000.
        EXPECT_EQ(speed->TimeScaleShow->text(), "X" + std::to_string(static_cast<int>(want)));
    }
}

TEST_F(Board, TheOutingButtonGreysWhileThreeAreOut) {
    Play(4);
    // The outings are set straight on the records. Three are out, which is the limit, so the
    // fourth animal may not leave.
    for (int i = 0; i < 3; ++i) Record(i)->play_left_time = 600;
    InteractiveBoard* board = Open(3);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->playBtn->interactable());
    board->OnCloseBtnClick();
    // The first board needs time to close before another is opened, so that Ins() gives the one
    // for animal 0.
    Seconds(2);
    board = Open(0);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->playBtn->interactable()) << "its own outing keeps it";
}

TEST_F(Board, NamesOfFiveCharactersAreTakenSixAreNot) {
    Play();
    auto record = Record();
    auto* kind = UI::LandMod::Ins()->Find(0)->UnlockAnimals().front();
    // The limit counts characters, not bytes: the first name has five characters but takes 15
    // bytes in UTF-8. The empty name is accepted as well.
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"小兔子乖乖", true}, {"小兔子乖乖呀", false}, {"Bunny", true}, {"Bunnie", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that a refused name is seen to leave the old one and an accepted
        // empty name differs from no change.
        record->animal_name = "before";
        UI::ModifyNameDialog::Show(*kind, false, record, 0);
        Frames(1);
        auto* dialog = engine::UIScript::FindNode("ModifyNameDialog")->GetComponent<UI::ModifyNameDialog>();
        dialog->InputField->SetText(c.name);
        dialog->OnConfirmClick();
        Seconds(0.5);
        EXPECT_EQ(record->animal_name, c.taken ? std::string(c.name) : std::string("before"));
        if (!c.taken) {
            EXPECT_EQ(Toast(), LocalizedUtil::T("mingziguochang"));
            // A refused name leaves the dialog open, so it is closed here before the next case
            // shows its own.
            UI::ModMenu::Ins()->Back(true);
            Frames(1);
        }
    }
}

TEST_F(Board, GainsShowTheirTipAndABandCrossingOnlyTheLevelTip) {
    Play();
    InteractiveBoard* board = Open();
    ASSERT_NE(board, nullptr);
    const UI::GlobalData& global = *UI::GlobalData::Ins();
    EXPECT_EQ(board->likabilityEmoji->sprite(), global.GetLikabilityEmoji(0)) << "0 is in the first band";
    const std::string name = Record()->animal_name;
    struct Case {
        float to;
        std::string tip;
    } cases[] = {
        {30, InteractiveBoard::GainText(30)},                                      // within the first band
        {120, LocalizedUtil::T("LIKABILITY_UP_HEART_UP", name, 105)},              // over 100: the level tip
        {150, InteractiveBoard::GainText(30)},
        {900, LocalizedUtil::T("LIKABILITY_UP_HEART_UP", name, 115)},              // two bands at once
    };
    // The cases build on each other, because a gain is measured from the value the last case left:
    // 120 to 150 is again a gain of 30. Reordering them changes the expected tips.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        board->SetCurLikabilityValue(c.to);
        EXPECT_EQ(Toast(), c.tip);
        EXPECT_FLOAT_EQ(Record()->likability, c.to);
        // The bar shows the share that GetCurLikabilityPro gives for the value, so it is compared
        // with that function and not with a fixed number.
        EXPECT_FLOAT_EQ(board->likabilityBar->fillAmount(), global.GetCurLikabilityPro(c.to));
    }
}

TEST_F(Board, AHoldOfExactlyTwoSecondsGivesNothing) {
    Play();
    InteractiveBoard* board = Open();
    Animals().SetPowerValue(50);
    board->OnStrokeBtnClick();
    ASSERT_TRUE(board->is_in_stroke_status);
    // This depends on Hold timing its frames exactly. The limit is strict: 2.0 s gains nothing,
    // 2.1 s gains 30.
    Hold(2.0);
    EXPECT_FLOAT_EQ(Record()->likability, 0) << "more than 2 s is needed";
}

TEST_F(Board, SpentRefillsShowZeroOfTheDailyLimitAndTheAddButtonDoesNothing) {
    Play();
    Open();
    Animals().SetPowerValue(0);
    // One refill is left so that the dialog can be opened; it is taken away while the dialog is
    // up.
    UI::DataStorage::Ins()->shopAdAnimalIntPower = 1;
    UI::PowerNotEnoughDialog::Show();
    Frames(1);
    auto* dialog = engine::UIScript::FindNode("PowerNotEnoughNewDialog")->GetComponent<UI::PowerNotEnoughDialog>();
    ASSERT_NE(dialog, nullptr);
    UI::DataStorage::Ins()->shopAdAnimalIntPower = 0;  // spent meanwhile
    // Called by hand to redraw the text from the changed count.
    dialog->OnUIShow({});
    EXPECT_EQ(dialog->todayLeftTimesText->text(), "(0/" + std::to_string(UI::DataConfig::ShopAdAnimalIntPower()) + ")");
    dialog->OnAddPowerClick();
    // Long enough for a delayed refill to arrive, so the checks below would catch one.
    Seconds(5);
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 0);
    EXPECT_EQ(UI::DataStorage::Ins()->shopAdAnimalIntPower, 0);
    EXPECT_FALSE(dialog->acted());
}

TEST_F(Board, KindsWithoutInteractionGreyTheActionsAndARareOneCannotBeReplaced) {
    testing_support::SavedGame(dataDir()).GuideDone().Edit([](UI::GameData& data, UI::DataStorage&) {
        UI::LandMod& lands = *UI::LandMod::Ins();
        // Adds the price of the first land, so that the unlock on the next line can be paid.
        data.ChangeCoin(lands.Find(0)->Data.UnlockCost);
        lands.Find(0)->Unlock();
        // The kinds are taken by reference, so UnLock changes the stored entry and not a copy.
        // These kinds are kept under the key -1.
        for (UI::AnimalInfo& kind : lands.animalData[-1])
            if (kind.Data.AnimalID == 1044) kind.UnLock(false);
    });
    BootToBoard();
    Seconds(3);
    // With exactly one animal owned, Record() and Open() are sure to mean the rare one.
    ASSERT_EQ(Animals().own_animals().size(), 1u);
    ASSERT_EQ(Record()->animal_id, 1044);
    InteractiveBoard* board = Open();
    ASSERT_NE(board, nullptr) << "the rare animal stands in the park";
    for (engine::Button* button : {board->strokeBtn.get(), board->playBallBtn.get(), board->playBtn.get()}) {
        SCOPED_TRACE(button->gameObject()->name());
        EXPECT_FALSE(button->interactable());
    }
    EXPECT_FALSE(board->replaceBtn->activeSelf()) << "a rare animal keeps its kind";
    Animals().SetPowerValue(50);
    // Calling the handlers directly goes past the greyed buttons, so this shows that the handlers
    // refuse by themselves and take no power.
    board->OnStrokeBtnClick();
    board->OnPlayWithAnimalClick();
    EXPECT_FALSE(board->is_in_stroke_status);
    EXPECT_EQ(board->curBackType, UI::BackType::BaseBack);
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 50);
}

TEST_F(Board, EachHelpOverlayShowsWhileItsFlagIsAbsent) {
    Play();
    struct Case {
        const char* overlay;
        const char* flag;
        void (InteractiveBoard::*action)();
    } cases[] = {
        {"PlayStrokeTip", InteractiveBoard::kStrokeTipKey, &InteractiveBoard::OnStrokeBtnClick},
        {"PlayTourTip", InteractiveBoard::kTourTipKey, &InteractiveBoard::OnPlayWithAnimalClick},
        {"PlayFeedTip", InteractiveBoard::kFeedTipKey, &InteractiveBoard::OnAnimalPlayBallBtnClick},
    };
    auto shown = [](const char* overlay) {
        engine::GameObject* node = engine::UIScript::FindNode(overlay);
        return node && node->activeInHierarchy();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        // The first round shows the overlay and stores the flag, the second finds it stored and
        // shows nothing, and the third deletes it and sees the overlay again.
        for (bool flagged : {false, true, false}) {
            if (!flagged) engine::PlayerPrefs::DeleteKey(c.flag);
            // Refilled each round, so that short power cannot be what keeps an overlay away.
            Animals().SetPowerValue(100);
            InteractiveBoard* board = Open();
            ASSERT_NE(board, nullptr);
            (board->*c.action)();
            Seconds(1);
            EXPECT_EQ(shown(c.overlay), !flagged);
            EXPECT_TRUE(engine::PlayerPrefs::HasKey(c.flag)) << "stored once shown";
            // Back to the park: every page above it closes.
            while (UI::ModMenu::Ins()->Pages().size() > 1) {
                UI::ModMenu::Ins()->Back(true);
                Frames(1);
            }
            Seconds(2);
        }
    }
}

TEST_F(Board, TheModeDialogStopsAtItsFirstAndLastMode) {
    Play();
    InteractiveBoard* board = Open();
    ASSERT_NE(board, nullptr);
    UI::ChooseAnimalPlayPosDialog::Show(nullptr, board->Component()->gameObject());
    Frames(1);
    auto* dialog = engine::UIScript::FindNode("ChooseAnimalPlayPosDialog")->GetComponent<UI::ChooseAnimalPlayPosDialog>();
    ASSERT_NE(dialog, nullptr);
    struct Step {
        void (UI::ChooseAnimalPlayPosDialog::*click)();
        int index;
    } steps[] = {
        {&UI::ChooseAnimalPlayPosDialog::OnLeftButtonClick, 0},  // left on the first: nothing
        {&UI::ChooseAnimalPlayPosDialog::OnRightButtonClick, 1},
        {&UI::ChooseAnimalPlayPosDialog::OnRightButtonClick, 2},
        {&UI::ChooseAnimalPlayPosDialog::OnRightButtonClick, 2},  // right on the last: nothing
        {&UI::ChooseAnimalPlayPosDialog::OnLeftButtonClick, 1},
    };
    // The steps run on one dialog, so each index follows from the one before: 0, 1, 2, 2, 1. Index
    // 2 is the last, so the list has to hold three modes.
    for (const Step& step : steps) {
        (dialog->*step.click)();
        EXPECT_EQ(dialog->cur_choose_index, step.index);
    }
}

TEST_F(Board, AnOutingThatEndedNoLongerCountsAgainstTheThree) {
    Play(4);
    for (int i = 0; i < 3; ++i) Record(i)->play_left_time = 600;
    // Any outing that has ended reads -1, so only the two records still at 600 count, and the
    // fourth animal may go.
    Record(1)->play_left_time = -1;  // its reward waits
    InteractiveBoard* board = Open(3);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Animals().GetCurPlayAnimalNum(), 2);
    EXPECT_TRUE(board->playBtn->interactable());
}

}  // namespace
