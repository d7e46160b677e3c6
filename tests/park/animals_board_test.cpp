// The close-up board on a booted park: stroking (holds, gains, the fourth), the power rule, the
// outing's start, the -120 s button and the reward, the speed button and the naming rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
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
#include "world/camera/PhotoDialog.h"
#include "world/scene/UIHUD.h"

namespace {

using Plume::Localization::LocalizedUtil;
using UI::InteractiveBoard;
using UI::ModAnimals;

class Board : public testing_support::GameTest {
protected:
    void TearDown() override {
        // A board left open holds the photo flag.
        UI::PhotoDialog::IsPhoto = false;
        testing_support::GameTest::TearDown();
    }
    void Play(int animals = 1) {
        testing_support::SavedGame(dataDir()).GuideDone().LandAnimals(0, 1001, animals).Commit();
        BootToBoard();
        Seconds(3);
    }
    static ModAnimals& Animals() { return *ModAnimals::Ins(); }
    static UI::OwnAnimalPtr Record(int i = 0) { return Animals().own_animals().at(static_cast<size_t>(i)); }
    static InteractiveBoard* Open(int i = 0) {
        InteractiveBoard::Show(Record(i));
        Seconds(2);
        return InteractiveBoard::Ins();
    }
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
    // Holds the primary pointer for `seconds`, then lets go.
    static void Hold(double seconds) {
        engine::Input::InjectMouseButton(0, true, {540, 900});
        Frames(1);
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
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 40);
    Hold(1.9);
    EXPECT_FLOAT_EQ(Record()->likability, 0) << "under 2 s gives nothing";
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
    Animals().SetPowerValue(10);
    board->OnStrokeBtnClick();
    EXPECT_TRUE(board->is_in_stroke_status);
    EXPECT_FLOAT_EQ(Animals().PowerValue(), 0);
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
    UI::DataStorage::Ins()->shopAdAnimalIntPower = 0;
    board->OnStrokeBtnClick();
    EXPECT_FALSE(board->is_in_stroke_status);
    EXPECT_EQ(Toast(), LocalizedUtil::T("PowerNotEnough"));
    EXPECT_EQ(engine::UIScript::FindNode("PowerNotEnoughNewDialog"), nullptr);
    EXPECT_FALSE(InteractiveBoard::ReducePower(10));
}

TEST_F(Board, AnOutingRunsItsMinutesAndTheSkipEndsItOnTheNextFrame) {
    Play();
    InteractiveBoard* board = Open();
    const auto modes = UI::ChooseAnimalPlayPosDialog::ReadModes();
    ASSERT_GE(modes.size(), 3u);
    board->AnimalPlayStart(modes[0], 0);
    EXPECT_FLOAT_EQ(Record()->play_left_time, modes[0].playTime * 60.0f);
    Record()->play_left_time = 100;
    engine::GameObject* skip = nullptr;
    UIHUD::Ins()->GenAnimalPlayTimeGetBtn(board->Component()->gameObject());
    ASSERT_TRUE((skip = engine::UIScript::FindNode("PlayTimeGetBtn")) != nullptr);
    ASSERT_TRUE(engine::UIScript::Tap("PlayTimeGetBtn").clicked);
    Frames(2);
    EXPECT_NEAR(Record()->play_left_time, -1, 0.01) << "ended, the reward waits";
    ASSERT_NE(engine::UIScript::FindNode("PlayLikabilityGetBtn"), nullptr);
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
    board->timeChanger->SetActive(true);
    Frames(1);
    for (float want : {2.0f, 3.0f, 1.0f, 2.0f}) {
        speed->OnTimeChangeClick();
        EXPECT_FLOAT_EQ(UI::GlobalData::PlaySpeed(), want);
        EXPECT_EQ(speed->TimeScaleShow->text(), "X" + std::to_string(static_cast<int>(want)));
    }
}

TEST_F(Board, TheOutingButtonGreysWhileThreeAreOut) {
    Play(4);
    for (int i = 0; i < 3; ++i) Record(i)->play_left_time = 600;
    InteractiveBoard* board = Open(3);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->playBtn->interactable());
    board->OnCloseBtnClick();
    Seconds(2);
    board = Open(0);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->playBtn->interactable()) << "its own outing keeps it";
}

TEST_F(Board, NamesOfFiveCharactersAreTakenSixAreNot) {
    Play();
    auto record = Record();
    auto* kind = UI::LandMod::Ins()->Find(0)->UnlockAnimals().front();
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"小兔子乖乖", true}, {"小兔子乖乖呀", false}, {"Bunny", true}, {"Bunnie", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
            UI::ModMenu::Ins()->Back(true);
            Frames(1);
        }
    }
}

}  // namespace
