// The animal tab's land sections and rows, the replacement of an animal and the owned-animal list,
// on a booted board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "game/hud/MainBoard.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AnimalItem.h"
#include "world/animals/AnimalLandItem.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/OwnAnimalItem.h"
#include "world/animals/OwnAnimalsDialog.h"
#include "world/animals/ReplacementDialog.h"

namespace {

using engine::UIScript;
using Plume::Localization::LocalizedUtil;
using UI::ModAnimals;

// Each test calls Play first: it writes a save, boots the game on it and lets the board run. After
// that the tests work on the live singletons through the static helpers, which find widgets by
// node path and records by land and kind id. Nothing is mocked, so a test changes the state
// through the game's own buttons and dialogs, then runs simulated seconds before it looks at the
// result.
class AnimalTab : public testing_support::GameTest {
protected:
    // Land 0 with `rabbits` rabbits and `cows` cows (its capacity is 3 before an evolve).
    void Play(int rabbits, int cows, const std::string& coins = "1000000000") {
        // The save has to be committed before BootToBoard, since the booted game takes its animals
        // and coins from it.
        testing_support::SavedGame game(dataDir());
        game.GuideDone().LandAnimals(0, 1001, rabbits).LandAnimals(0, 1006, cows);
        game.Coins(coins).Commit();
        BootToBoard();
        Seconds(3);
    }
    static ModAnimals& Animals() { return *ModAnimals::Ins(); }
    static UI::LandMod& Lands() { return *UI::LandMod::Ins(); }
    // Returns a reference into the live land data, so Amount read through it later shows the
    // current count. An unknown kind throws, which fails the test instead of handing back a null
    // to dereference.
    static UI::AnimalInfo& Kind(int32_t land, int32_t id) {
        for (UI::AnimalInfo& kind : Lands().animalData[land])
            if (kind.Data.AnimalID == id) return kind;
        throw std::runtime_error("no kind " + std::to_string(id));
    }
    // Reads the tip's text without asking whether the tip is still on screen. No tip, or one
    // without a content label, gives an empty string.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
    // ASSERT_TRUE in a helper leaves just the helper, so after a missed tap the test carries on
    // and its own later checks fail too. The UI dump in the message shows what was on screen
    // instead.
    static void Tap(const char* path) {
        ASSERT_TRUE(UIScript::Tap(path).clicked) << path << "\n" << UIScript::Dump();
        Frames(2);
    }
    // The shown land sections of the animal tab, in land order.
    static std::vector<UI::AnimalLandItem*> Sections() {
        // A missing content node gives an empty list, so callers assert the size before they index
        // it. Sections of inactive nodes are skipped.
        std::vector<UI::AnimalLandItem*> out;
        engine::GameObject* content = UIScript::FindNode("AnimalPage/Scroll/Viewport/Content");
        if (!content) return out;
        for (size_t i = 0; i < content->transform()->childCount(); ++i) {
            engine::GameObject* child = content->transform()->GetChild(i)->gameObject();
            auto* section = child->GetComponent<UI::AnimalLandItem>();
            if (section && child->activeInHierarchy()) out.push_back(section);
        }
        return out;
    }
    // The row stays owned by its section; the pointer is for looking at it while the section
    // lives. Null means that the section has no row for this kind.
    static UI::AnimalItem* Row(UI::AnimalLandItem* section, int32_t id) {
        for (const auto& row : section->rows())
            if (row && row->info() && row->info()->Data.AnimalID == id) return row.get();
        return nullptr;
    }
    // A node under an inactive parent counts as hidden even when its own flag is on, and so does a
    // null reference.
    static bool Shown(const engine::Ref<engine::GameObject>& node) { return node && node->activeInHierarchy(); }
};

TEST_F(AnimalTab, EachRowShowsWhetherItsKindIsSoldAndWhetherItsLandIsFull) {
    // 2 rabbits and 1 cow fill the 3 places of land 0, which is what brings up the full marker
    // below.
    Play(2, 1);
    Tap("TabBtns/AnimalBtn");
    const auto sections = Sections();
    ASSERT_GE(sections.size(), 2u);

    // A locked land: its short header and, in each row, the land it waits for.
    UI::AnimalLandItem* locked = sections[1];
    auto* header = dynamic_cast<engine::RectTransform*>(locked->landTransform.get());
    ASSERT_NE(header, nullptr);
    EXPECT_FLOAT_EQ(header->sizeDelta().y, UI::AnimalLandItem::kLockedHeight);
    // Without this check an empty section would pass the loop below without testing a row.
    ASSERT_FALSE(locked->rows().empty());
    for (const auto& row : locked->rows()) {
        EXPECT_FALSE(row->unlocked());
        EXPECT_EQ(row->lockNeed->text(), LocalizedUtil::T("UI_ANIMALITEM_SETINFO", Lands().Find(1)->Name()));
    }

    // Land 0, full at 3 of 3: sold kinds show the full marker; kinds above the evolve level wait.
    UI::AnimalLandItem* land0 = sections[0];
    // The limit matters for unsold kinds alone: 1027 must name evolve level 2 and 1002 level 3.
    // The 1 in the two sold rows is never read.
    struct Case {
        int32_t id;
        bool sold;
        int32_t limit;
    } cases[] = {{1001, true, 1}, {1006, true, 1}, {1027, false, 2}, {1002, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UI::AnimalItem* row = Row(land0, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->unlocked(), c.sold);
        if (c.sold) {
            EXPECT_EQ(row->gainText->text(), LocalizedUtil::T("UI_ANIMALITEM_REFRESHINFO", 103)) << "the gain in whole percent";
            EXPECT_TRUE(Shown(row->maxBtn)) << "the land is full";
            EXPECT_FALSE(Shown(row->upBtn));
            EXPECT_TRUE(Shown(row->replacementBtn)) << "one is owned";
        } else {
            // Two lookups are nested: the level is put into its own phrase first, and that phrase
            // then fills the lock message.
            EXPECT_EQ(row->lockNeed->text(),
                      LocalizedUtil::T("UI_ANIMALITEM_SETINFO", LocalizedUtil::T("EvolveLevel", c.limit)));
        }
    }
    // Magical kinds never get a row.
    for (UI::AnimalLandItem* section : sections)
        for (const auto& row : section->rows()) EXPECT_FALSE(Animals().IsMagicAnimal(row->info()->Data.AnimalID));
}

// All kinds share the one price from AnimalCost, so buying a cow must also redraw the rabbit row,
// which was not clicked.
TEST_F(AnimalTab, APurchaseRaisesThePriceOnEveryShownRow) {
    // One rabbit in a land for 3 leaves room for the purchase.
    Play(1, 0);
    Tap("TabBtns/AnimalBtn");
    const auto sections = Sections();
    ASSERT_FALSE(sections.empty());
    UI::AnimalItem* rabbits = Row(sections[0], 1001);
    UI::AnimalItem* cows = Row(sections[0], 1006);
    ASSERT_TRUE(rabbits && cows);
    const std::string before = UI::Utils::FormatBigInt(Lands().AnimalCost());
    EXPECT_EQ(rabbits->buyCostText->text(), before);
    EXPECT_EQ(cows->buyCostText->text(), before);
    cows->BuyClick();
    Seconds(1);
    const std::string after = UI::Utils::FormatBigInt(Lands().AnimalCost());
    // If the purchase had not gone through, both labels would still match the unchanged price, so
    // the test stops here unless the price moved.
    ASSERT_NE(after, before);
    EXPECT_EQ(rabbits->buyCostText->text(), after);
    EXPECT_EQ(cows->buyCostText->text(), after);
}

// The old record leaves, a fresh one takes its place with the old name and half the likability,
// and the number of animals stays the same.
TEST_F(AnimalTab, AReplacementKeepsTheCountAndHalvesTheLikability) {
    Play(2, 0);
    UI::OwnAnimalPtr old = Animals().own_animals().at(0);
    old->likability = 300;
    old->animal_name = "Bun";
    // The candidate standing for the kind to take: a cow record.
    UI::OwnAnimalPtr cow = Animals().GenOwnAnimalInfo(Kind(0, 1006));
    UI::ReplacementDialog::Show(old, cow, false);
    Frames(1);
    auto* dialog = UIScript::FindNode("ReplacementDialog")->GetComponent<UI::ReplacementDialog>();
    ASSERT_NE(dialog, nullptr);
    const UI::GlobalData& global = *UI::GlobalData::Ins();
    // The dialog previews the result before anything is confirmed: half of 300 is 150, and both
    // bar and face must be those for 150.
    EXPECT_FLOAT_EQ(dialog->after_bar->fillAmount(), global.GetCurLikabilityPro(150));
    EXPECT_EQ(dialog->after_face->sprite(), global.GetLikabilityEmoji(150));

    const int32_t people = Lands().TotalPeople();
    dialog->OnConfirmClick();
    dialog->OnConfirmClick();  // a second tap while the video plays
    // The replacement goes through after the video, so the counts are read once these seconds have
    // passed.
    Seconds(8);
    EXPECT_EQ(Lands().TotalPeople(), people);
    // The double tap must count once: 2 rabbits become 1 rabbit and 1 cow. A second replacement
    // would shift these counts again.
    EXPECT_EQ(Kind(0, 1001).Amount, 1);
    EXPECT_EQ(Kind(0, 1006).Amount, 1);
    ASSERT_EQ(Animals().own_animals().size(), 2u);
    // Compares pointers, not contents, so editing the old record in place would fail here.
    for (const auto& record : Animals().own_animals()) EXPECT_NE(record, old) << "the old record is gone";
    const UI::OwnAnimalPtr fresh = Animals().LastOne();
    EXPECT_EQ(fresh->animal_id, 1006);
    EXPECT_FLOAT_EQ(fresh->likability, 150);
    EXPECT_EQ(fresh->animal_name, "Bun");
    EXPECT_EQ(Toast(), LocalizedUtil::T("REPLACEMENTDIALOG_BUYCLICK"));
}

TEST_F(AnimalTab, AReplacementShortOfCoinsChangesNothing) {
    // The save starts with no coins, so the confirmed replacement cannot be paid.
    Play(2, 0, "0");
    UI::OwnAnimalPtr old = Animals().own_animals().at(0);
    UI::ReplacementDialog::Show(old, Animals().GenOwnAnimalInfo(Kind(0, 1006)), false);
    Frames(1);
    UIScript::FindNode("ReplacementDialog")->GetComponent<UI::ReplacementDialog>()->OnConfirmClick();
    const int32_t people = Lands().TotalPeople();
    const UI::BigInteger coins = UI::GameData::Ins()->TotalCoin();
    // The same wait as for a replacement that succeeds, so a change that came late would be seen
    // as well.
    Seconds(8);
    EXPECT_EQ(Toast(), LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK_1"));
    EXPECT_EQ(Lands().TotalPeople(), people);
    EXPECT_EQ(Kind(0, 1001).Amount, 2);
    EXPECT_EQ(Kind(0, 1006).Amount, 0);
    EXPECT_EQ(Animals().own_animals().size(), 2u);
    // The same pointer at the same place: the record was neither rebuilt nor moved.
    EXPECT_EQ(Animals().own_animals().at(0), old);
    EXPECT_GE(UI::GameData::Ins()->TotalCoin(), coins) << "nothing spent (the land pays meanwhile)";
    // Even with the land's income during the wait the balance stays below the price, so the
    // refusal was due throughout.
    EXPECT_LT(UI::GameData::Ins()->TotalCoin(), Lands().AnimalCost());
}

TEST_F(AnimalTab, TheOwnedListOpensFromTheThirdLandAndPutsBusyAnimalsFirst) {
    Play(3, 0);
    // Land 2 still locked: only the tip.
    UI::MainBoard::Ins()->ShowAnimalsListDialog();
    Frames(1);
    EXPECT_EQ(Toast(), LocalizedUtil::T("hdjs_1"));
    EXPECT_EQ(UIScript::FindNode("OwnAnimalsDialog"), nullptr);

    // Lands 1 and 2 are opened in order, each after its own unlock cost was credited, so the coins
    // in the save do not decide whether this works.
    for (int32_t id : {1, 2}) {
        UI::LandInfo& land = *Lands().Find(id);
        UI::GameData::Ins()->ChangeCoin(land.Data.UnlockCost);
        land.Unlock();
    }
    // A reference to the live list: the edits below change the game's own records. Record 0 stays
    // idle, while 1 and 2 become busy in two different ways, by -1 and by 600.
    const auto& records = Animals().own_animals();
    records[0]->animal_name = "Bun";
    records[1]->animal_name = "";
    records[1]->play_left_time = -1;  // its outing's reward waits
    records[2]->animal_name = "Hop";
    records[2]->play_left_time = 600;
    UI::MainBoard::Ins()->ShowAnimalsListDialog();
    Frames(2);
    auto* dialog = UIScript::FindNode("OwnAnimalsDialog")->GetComponent<UI::OwnAnimalsDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->_ownAnimal.size(), 3u);
    // Which of the two busy animals leads is left open; the idle one must come last.
    EXPECT_TRUE(dialog->_ownAnimal[0]->IsBusy() && dialog->_ownAnimal[1]->IsBusy()) << "busy animals first";
    EXPECT_EQ(dialog->_ownAnimal[2], records[0]);

    // Walks the whole tree under the grid with an explicit stack, because cells may sit at any
    // depth. Hidden cells and cells without a record are left out. The stack does not keep the
    // display order, so the checks below compare each cell with its own record.
    std::vector<UI::OwnAnimalItem*> cells;
    std::vector<engine::Transform*> stack{dialog->grid->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        auto* cell = t->gameObject()->GetComponent<UI::OwnAnimalItem>();
        if (cell && t->gameObject()->activeInHierarchy() && cell->record()) cells.push_back(cell);
        for (size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    ASSERT_EQ(cells.size(), 3u);
    for (UI::OwnAnimalItem* cell : cells) {
        const UI::OwnAnimalInfo& r = *cell->record();
        SCOPED_TRACE(r.unique_id);
        // Record 1 has an empty name and must fall back to the name of its kind; the other two
        // show the names given above.
        EXPECT_EQ(cell->animalName->text(), r.animal_name.empty() ? UI::AnimalInfo::GetName(r.animal_id) : r.animal_name);
        EXPECT_EQ(Shown(cell->playingObj), r.IsBusy()) << "out, or its reward waiting";
    }
}

}  // namespace
