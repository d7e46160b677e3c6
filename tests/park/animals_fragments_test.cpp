// Fragment boxes and magical unlocks on a booted board: a fragment reward, the silver box (ticket or
// video and its cool-down), the gold box (three different animals, counts by the draw), and the
// magical page's unlock pop-up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/CycleTimeOpenBtn.h"
#include "world/animals/FragmentGetDialog.h"
#include "world/animals/FragmentGetGoldDialog.h"
#include "world/animals/MagicalAnimalPopupDialog.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"

namespace {

using UI::FDialogType;
using UI::ModAnimals;

// Plays the fragment dialogs and boxes on a booted game and compares the animals' fragment counts
// before and after. A test calls Play first, which writes the save, boots and opens the collection
// page; it then shows a dialog or clicks a box by direct call, lets frames pass and finds the
// resulting dialog by its node name. Fragments are credited when a dialog opens, ahead of its card
// animation, so the tests read the counts early and then check that skips or repeated taps add
// nothing.
class Fragments : public testing_support::GameTest {
protected:
    // Tickets and keys are written into the save before BootToBoard, so the game loads them as its
    // own state. A failing ASSERT in here returns from Play alone; the test body goes on.
    void Play(int32_t tickets = 0, int32_t keys = 0) {
        testing_support::SavedGame(dataDir()).GuideDone().Edit([=](UI::GameData&, UI::DataStorage& storage) {
            storage.SetADTicket(tickets);
            storage.SetGoldenKey(keys);
        });
        BootToBoard();
        Seconds(3);
        // The silver box lies on the animal tab's collection page.
        ASSERT_TRUE(engine::UIScript::Tap("TabBtns/AnimalBtn").clicked);
        ASSERT_TRUE(engine::UIScript::Tap("AnimalPage/Toggle/HandbookBtn").clicked);
        Frames(2);
    }
    static ModAnimals& Animals() { return *ModAnimals::Ins(); }
    // A copy by animal id, taken before an action and again after it. The comparisons use
    // before.at(id), which throws if an id turns up that the first copy lacked.
    static std::map<int32_t, int32_t> Counts() {
        std::map<int32_t, int32_t> counts;
        for (const auto& [id, data] : Animals().magical_ani_data) counts[id] = data.fragment_num;
        return counts;
    }
    // Null both when the node is not found and when it carries no T, so one null check covers
    // both.
    template <class T>
    static T* Dialog(const char* name) {
        engine::GameObject* node = engine::UIScript::FindNode(name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    static UI::CycleTimeOpenBtn* Silver() { return Dialog<UI::CycleTimeOpenBtn>("MagicalPage/SilverBox"); }
};

TEST_F(Fragments, ARewardCreditsItsFragmentsOnceEvenWhenSkipped) {
    Play();
    UI::FragmentGetDialog::Show(FDialogType::Sign, 3, 2004);
    Frames(2);
    auto* dialog = Dialog<UI::FragmentGetDialog>("FragmentGetDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Animals().GetCurMagicAnimalFragment(2004), 3);
    dialog->Skip();
    // A second skip must find the work done; crediting again would make 6.
    dialog->Skip();
    Seconds(1);
    EXPECT_TRUE(dialog->skipped());
    EXPECT_EQ(dialog->summaries().size(), 0u) << "a reward shows no summary cards";
    EXPECT_EQ(Animals().GetCurMagicAnimalFragment(2004), 3);
}

TEST_F(Fragments, ANoteForCrossingTheUnlockCountOrALevel) {
    Play();
    // A locked animal gets its note once the sum reaches 10: 8+3=11 does, 8+1=9 does not, and 12+1
    // does too, because the animal is still locked. An unlocked one gets the other note when the
    // gift reaches a level: 8+2=10 and 25+5=30 do, 10+5=15 does not.
    struct Case {
        bool unlocked;
        int32_t before, gift;
        std::string note;
    } cases[] = {
        {false, 8, 3, "FRAGMENTGETDIALOG_DOPROANIM"}, {false, 8, 1, ""}, {true, 8, 2, "FRAGMENTGETDIALOG_DOPROANIM_1"},
        {true, 10, 5, ""}, {true, 25, 5, "FRAGMENTGETDIALOG_DOPROANIM_1"}, {false, 12, 1, "FRAGMENTGETDIALOG_DOPROANIM"},
    };
    for (const Case& c : cases) {
        const std::string note = UI::FragmentDialogBase::StateNote(c.unlocked, c.before, c.gift);
        // The expected key is translated at run time, so the check does not depend on the active
        // language. An empty key stands for no note and is not looked up.
        const std::string want = c.note.empty() ? "" : Plume::Localization::LocalizedUtil::T(c.note);
        EXPECT_EQ(note, want) << c.unlocked << " " << c.before << "+" << c.gift;
    }
}

TEST_F(Fragments, TheSilverBoxTakesATicketWithoutACoolDown) {
    Play(/*tickets=*/2);
    ASSERT_NE(Silver(), nullptr);
    const auto before = Counts();
    Silver()->OnClick();
    Frames(2);
    EXPECT_EQ(UI::DataStorage::Ins()->ADTicket(), 1);
    ASSERT_NE(Dialog<UI::FragmentGetDialog>("FragmentGetDialog"), nullptr);
    int gained = 0;
    // Summed over the animals because the draw decides which one gains.
    for (const auto& [id, n] : Counts()) gained += n - before.at(id);
    EXPECT_EQ(gained, 1) << "one fragment of one animal";
    EXPECT_LE(Silver()->LeftTime(), 0) << "no cool-down after a ticket";
}

TEST_F(Fragments, TheSilverBoxByVideoCoolsDownAlsoWhileAway) {
    Play();
    // With no ticket in the save, the click takes the video path.
    Silver()->OnClick();
    Silver()->OnClick();  // a second tap while the video plays
    Seconds(5);
    // The five seconds hold the video and part of the wait, so a range is checked instead of an
    // exact remainder.
    EXPECT_GT(Silver()->LeftTime(), 0) << "10 s from the video's end";
    EXPECT_LE(Silver()->LeftTime(), 10);
    auto* button = Silver()->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable());
    // A lookup by name would return one dialog even if two were open, so the items of the top page
    // are counted.
    int dialogs = 0;
    for (const auto& group : UI::ModMenu::Ins()->Pages().back()->Groups)
        for (const auto& item : group->Items)
            if (item.Instance && item.Instance->GetComponent<UI::FragmentGetDialog>()) ++dialogs;
    EXPECT_EQ(dialogs, 1);
    // Put away for 20 s of the game clock: the cool-down has run out meanwhile.
    Silver()->gameObject()->SetActive(false);
    // The box is inactive while the clock moves, so its remaining time has to follow from the
    // clock, not from a countdown in its own updates.
    engine::Clock::Advance(20);
    Silver()->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_LE(Silver()->LeftTime(), 0);
    EXPECT_TRUE(button->interactable());
}

TEST_F(Fragments, TheGoldBoxGivesThreeDifferentAnimalsTheirCounts) {
    Play(0, /*keys=*/2);
    // Two keys for six rounds: the later four open with none left, and the number must stop at 0.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const auto before = Counts();
        UI::FragmentGetGoldDialog::Show();
        Frames(2);
        auto* gold = Dialog<UI::FragmentGetGoldDialog>("FragmentGetGoldDialog");
        ASSERT_NE(gold, nullptr);
        // A multiset, since Counts runs in id order and not in card order. The accepted sets add
        // up to 5, 7 and 10; an animal drawn twice would merge its gifts, say 2+2 into 4, and
        // leave fewer than three animals changed.
        std::multiset<int32_t> gifts;
        int animals = 0;
        for (const auto& [id, n] : Counts())
            if (n != before.at(id)) {
                gifts.insert(n - before.at(id));
                ++animals;
            }
        EXPECT_EQ(animals, 3) << "never twice the same animal";
        const bool five = gifts == std::multiset<int32_t>{1, 2, 2};
        const bool seven = gifts == std::multiset<int32_t>{1, 3, 3};
        const bool ten = gifts == std::multiset<int32_t>{3, 3, 4};
        EXPECT_TRUE(five || seven || ten);
        // Taps during a card's flight do nothing; after the three cards a tap shows the summary.
        gold->OnScreenClick();
        // One of the three has left the list for the card in flight; a tap that got through would
        // leave 1.
        EXPECT_EQ(gold->thisTimeAnimal.size(), 2u);
        for (int card = 0; card < 3; ++card) {
            Seconds(4);
            gold->OnScreenClick();
        }
        Seconds(1);
        EXPECT_TRUE(gold->skipped());
        EXPECT_EQ(gold->summaries().size(), 3u);
        gold->OnConfirmClick();
        Frames(2);
    }
    EXPECT_EQ(UI::DataStorage::Ins()->GoldenKey(), 0) << "a key per opening while keys last";
    // Fixed draws, one for each set. Here the order counts too: the set of seven comes as 3, 3, 1.
    EXPECT_EQ(UI::FragmentGetGoldDialog::Counts(0.05f), (std::vector<int32_t>{3, 3, 4}));
    EXPECT_EQ(UI::FragmentGetGoldDialog::Counts(0.2f), (std::vector<int32_t>{3, 3, 1}));
    EXPECT_EQ(UI::FragmentGetGoldDialog::Counts(0.3f), (std::vector<int32_t>{1, 2, 2}));
}

TEST_F(Fragments, AMagicalAnimalUnlocksFromItsPopUpAtTenFragments) {
    Play();
    Animals().AddMagicalAnimalFragment(2002, 9);
    Animals().BuildMagicAnimal();
    // A copy of the list entry, so it stays at 9 when the list is built again; the second pop-up
    // needs a fresh one.
    UI::MagicalAnimalInfo nine;
    for (const auto& info : Animals().Mag_Animals)
        if (info.animal_id == 2002) nine = info;
    UI::MagicalAnimalPopupDialog::Show(nine);
    Frames(1);
    auto* popup = Dialog<UI::MagicalAnimalPopupDialog>("MagicalAnimalPopupDialog");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->unlockBtn->interactable()) << "9 fragments are not enough";
    // The direct call bypasses the disabled button, so the handler itself has to refuse.
    popup->OnUnlockBtnClick();
    EXPECT_FALSE(Animals().GetCurMagicAnimIsUnlock(2002));
    // Closed first, or the lookup by name further down could return this old pop-up.
    UI::ModMenu::Ins()->Back(true);
    Frames(1);

    Animals().AddMagicalAnimalFragment(2002, 1);
    Animals().BuildMagicAnimal();
    UI::MagicalAnimalInfo ten;
    for (const auto& info : Animals().Mag_Animals)
        if (info.animal_id == 2002) ten = info;
    UI::MagicalAnimalPopupDialog::Show(ten);
    Frames(1);
    popup = Dialog<UI::MagicalAnimalPopupDialog>("MagicalAnimalPopupDialog");
    ASSERT_NE(popup, nullptr);
    popup->OnUnlockBtnClick();
    popup->OnUnlockBtnClick();
    EXPECT_TRUE(Animals().GetCurMagicAnimIsUnlock(2002));
    // The ad-ticket animal's first stamp, written once.
    ASSERT_TRUE(Plume::Security::PlayerPrefsAES::hasKey("2002"));
    const int64_t stamp = Plume::Security::PlayerPrefsAES::GetLong("2002");
    // Leaves time for the name dialog to follow the unlock; the stamp is compared again after it,
    // so a later rewrite with a new time would show.
    Seconds(4);
    ASSERT_NE(Dialog<UI::ModifyNameMagicalDialog>("ModifyNameMagicalDialog"), nullptr) << "it asks for a name";
    EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetLong("2002"), stamp);
}

}  // namespace
