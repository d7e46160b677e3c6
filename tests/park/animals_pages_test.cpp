// The animal tab's collection page on a booted board: its toggles and the rows it hides, the magical
// cells at each stage, an unlock from the page shown there once named, the rare cells and their
// overlays, and the tab button's red point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/lands/LandMod.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AnimalTuJianContent.h"
#include "world/animals/AnimalTuJianRedPoint.h"
#include "world/animals/MagicalAnimalItem.h"
#include "world/animals/MagicalAnimalPopupDialog.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"
#include "world/animals/RareAnimalItem.h"
#include "world/animals/RareAnimals.h"

namespace {

using engine::UIScript;
using Plume::Localization::LocalizedUtil;
using UI::ModAnimals;

// Drives the tab through taps on node paths, which need not start at the root: "MagicalPage/Grid"
// and "TuJian/Body/MagicalPage" reach into the same page. Tests prepare the module's data first
// and open the page afterwards, since the cells are filled from it.
class AnimalPages : public testing_support::GameTest {
protected:
    // The finished tutorial has to be in the saved game before the boot reads it. The three
    // seconds let the board settle before the first tap.
    void Play() {
        testing_support::SavedGame(dataDir()).GuideDone();
        BootToBoard();
        Seconds(3);
    }
    static ModAnimals& Animals() { return *ModAnimals::Ins(); }
    static engine::GameObject* Node(const char* path) { return UIScript::FindNode(path); }
    // A path that finds no node counts as not shown. A mistyped path would therefore satisfy
    // EXPECT_FALSE, so the tests also expect the same paths to be shown at another step.
    static bool Shown(const char* path) {
        engine::GameObject* node = Node(path);
        return node && node->activeInHierarchy();
    }
    // A failed ASSERT leaves this helper but not the test that called it; the failure is still
    // recorded, with a dump of the nodes. The two frames give the interface time to react to the
    // tap.
    static void Tap(const char* path) {
        ASSERT_TRUE(UIScript::Tap(path).clicked) << path << "\n" << UIScript::Dump();
        Frames(2);
    }
    // Waits half a second for the tab to open before tapping the toggle inside it.
    static void OpenCollection() {
        Tap("TabBtns/AnimalBtn");
        Seconds(0.5);
        Tap("AnimalPage/Toggle/HandbookBtn");
    }
    static void CloseTab() {
        Tap("TabContent/CloseBtn");
        Seconds(0.5);
    }
    // The shown magical cell of an animal.
    static UI::MagicalAnimalItem* Cell(int32_t id) {
        engine::GameObject* grid = Node("MagicalPage/Grid");
        if (!grid) return nullptr;
        // Walks the grid depth first with a stack of its own, so cells are found at whatever depth
        // they sit.
        std::vector<engine::Transform*> stack{grid->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            auto* cell = t->gameObject()->GetComponent<UI::MagicalAnimalItem>();
            // Inactive cells are passed over even when their id matches. The result is null when
            // the page is closed or the animal has no visible cell, so callers check it before
            // use.
            if (cell && t->gameObject()->activeInHierarchy() && cell->info().animal_id == id) return cell;
            for (size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
        }
        return nullptr;
    }
    // A missing reference gives a readable text, so the comparison fails with a message instead of
    // crashing.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    static bool ShownRef(const engine::Ref<engine::Text>& text) { return text && text->gameObject()->activeInHierarchy(); }
    // The point's own flag: the tab buttons that carry it hide while the tab is open.
    static bool PointOn() { return Node("TabBtns/AnimalBtn/RedPoint")->activeSelf(); }
    static bool PopupOpen() {
        engine::GameObject* node = Node("MagicalAnimalPopupDialog");
        return node && node->activeInHierarchy();
    }
};

TEST_F(AnimalPages, TheCollectionPageHidesTheRowsAndItsToggleSwitchesSubPages) {
    Play();
    Tap("TabBtns/AnimalBtn");
    Seconds(0.5);
    // The tab starts on the rows; the collection page lies hidden until its toggle is tapped.
    EXPECT_TRUE(Shown("AnimalPage/Scroll"));
    EXPECT_FALSE(Shown("AnimalPage/TuJian"));
    EXPECT_TRUE(Shown("AnimalPage/Toggle/RowsBtn/On"));

    Tap("AnimalPage/Toggle/HandbookBtn");
    EXPECT_FALSE(Shown("AnimalPage/Scroll")) << "the rows hide under the page";
    EXPECT_TRUE(Shown("TuJian/Body/MagicalPage"));
    EXPECT_FALSE(Shown("TuJian/Body/RarePage"));
    EXPECT_TRUE(Shown("AnimalPage/Toggle/HandbookBtn/On"));
    EXPECT_FALSE(Shown("AnimalPage/Toggle/RowsBtn/On"));

    // The sub-pages exclude each other: showing the rare one must hide the magical one and move
    // the On mark with it.
    Tap("TuJian/Bar/RareBtn");
    EXPECT_TRUE(Shown("TuJian/Body/RarePage"));
    EXPECT_FALSE(Shown("TuJian/Body/MagicalPage"));
    EXPECT_TRUE(Shown("TuJian/Bar/RareBtn/On"));
    EXPECT_FALSE(Shown("TuJian/Bar/MagicalBtn/On"));

    // Closed and opened again, the tab keeps the page it showed.
    CloseTab();
    Tap("TabBtns/AnimalBtn");
    Seconds(0.5);
    EXPECT_TRUE(Shown("TuJian/Body/RarePage"));
    EXPECT_FALSE(Shown("AnimalPage/Scroll"));

    Tap("AnimalPage/Toggle/RowsBtn");
    EXPECT_TRUE(Shown("AnimalPage/Scroll")) << "the rows show again";
    EXPECT_FALSE(Shown("AnimalPage/TuJian"));
}

TEST_F(AnimalPages, EachMagicalCellShowsItsStage) {
    Play();
    // 2001 income, 2002 ad tickets, 2005 diamonds: unlocked at level 2 (10 fragments); 2003 ready at
    // 10, 2004 collecting at 9, 2006 with none.
    for (int32_t id : {2001, 2002, 2005}) {
        Animals().AddMagicalAnimalFragment(id, 10);
        Animals().SetCurMagicAnimalUnlock(id);
    }
    // 2003 and 2004 stay locked, one at the unlock threshold and the other a single fragment below
    // it.
    Animals().AddMagicalAnimalFragment(2003, 10);
    Animals().AddMagicalAnimalFragment(2004, 9);
    OpenCollection();

    // An empty lv means the level text must be hidden. The number after the slash is the next
    // goal: the unlocked 2001 shows 10/30, while 2003 with the same 10 fragments is still locked
    // and shows 10/10. The ad-ticket animal carries its number, 6, inside the description, so its
    // separate value text stays hidden.
    struct Case {
        int32_t id;
        std::string lv, fragments, buff;
        bool valueShown;
        std::string value;
    } cases[] = {
        {2001, "Lv.2", "10/30", LocalizedUtil::T("MagicalBuff_1"), true, "100%"},
        {2002, "Lv.2", "10/30", LocalizedUtil::T("MagicalBuff_2", 6), false, ""},
        {2005, "Lv.2", "10/30", LocalizedUtil::T("MagicalBuff_5"), true, "+10"},
        {2003, "", "10/10", LocalizedUtil::T("MAGICALANIMALITEM_UPDATECELL_1"), false, ""},
        {2004, "", "9/10", LocalizedUtil::T("MAGICALANIMALITEM_UPDATECELL"), false, ""},
        {2006, "", "0/10", LocalizedUtil::T("MAGICALANIMALITEM_UPDATECELL"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UI::MagicalAnimalItem* cell = Cell(c.id);
        ASSERT_NE(cell, nullptr) << UIScript::Dump();
        // Visibility is checked apart from the text, as a hidden label can still hold some text.
        EXPECT_EQ(ShownRef(cell->lvText), !c.lv.empty());
        if (!c.lv.empty()) {
            EXPECT_EQ(TextOf(cell->lvText), c.lv);
        }
        EXPECT_EQ(TextOf(cell->fragmentProText), c.fragments);
        EXPECT_EQ(TextOf(cell->buffDes), c.buff);
        EXPECT_EQ(ShownRef(cell->BuffValueText), c.valueShown);
        if (c.valueShown) {
            EXPECT_EQ(TextOf(cell->BuffValueText), c.value);
        }
        EXPECT_EQ(TextOf(cell->animalName), UI::AnimalInfo::GetName(c.id)) << "unnamed: the kind's name";
    }
}

TEST_F(AnimalPages, OnlyALockedCellWithTenFragmentsOpensThePopUp) {
    Play();
    Animals().AddMagicalAnimalFragment(2003, 10);
    Animals().AddMagicalAnimalFragment(2004, 9);
    // 2001 has more than enough fragments but is already unlocked, so its cell must not offer the
    // unlock again.
    Animals().AddMagicalAnimalFragment(2001, 12);
    Animals().SetCurMagicAnimalUnlock(2001);
    OpenCollection();
    struct Case {
        int32_t id;
        bool opens;
    } cases[] = {{2004, false}, {2001, false}, {2003, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Cell(c.id), nullptr);
        // Calls the cell's click handler directly, because the cell was found by animal id and not
        // by a node path.
        Cell(c.id)->OnItemClick();
        Frames(2);
        EXPECT_EQ(PopupOpen(), c.opens);
        // Closes whatever opened, expected or not, so the next case does not find this one's
        // pop-up still on screen.
        if (PopupOpen()) {
            UI::ModMenu::Ins()->Back(true);
            Frames(2);
        }
    }
}

TEST_F(AnimalPages, TheRarePageShowsEveryRareKindLockedUntilOwned) {
    Play();
    std::vector<UI::AnimalInfo> kinds = UI::LandMod::Ins()->animalData.at(UI::RareAnimals::kRareLand);
    // Two kinds are needed: the second becomes the owned one and the first stays locked beside it.
    ASSERT_GE(kinds.size(), 2u);
    // Added before the page is first opened, because the cells are filled a single time.
    Animals().AddOwnRareAnimalList(Animals().GenOwnAnimalInfo(kinds[1]));
    OpenCollection();
    Tap("TuJian/Bar/RareBtn");
    auto* page = Node("TuJian/Body/RarePage")->GetComponent<UI::RareAnimals>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rare_animals.size(), kinds.size()) << "one cell per rare kind, the heading not among them";
    for (size_t n = 0; n < kinds.size(); ++n) {
        SCOPED_TRACE(kinds[n].Data.AnimalID);
        UI::RareAnimalItem* cell = page->rare_animals[n].get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(TextOf(cell->animalName), kinds[n].Name()) << "in table order";
        // The two blocks are opposites: the cell of the owned kind shows unlockBlock and the
        // others show lockBlock.
        EXPECT_EQ(cell->unlockBlock->activeInHierarchy(), n == 1);
        EXPECT_EQ(cell->lockBlock->activeInHierarchy(), n != 1);
    }
    // Filled once: a kind owned later shows at the next start.
    Animals().AddOwnRareAnimalList(Animals().GenOwnAnimalInfo(kinds[0]));
    Tap("TuJian/Bar/MagicalBtn");
    Tap("TuJian/Bar/RareBtn");
    EXPECT_FALSE(page->rare_animals[0]->unlockBlock->activeInHierarchy());
}

TEST_F(AnimalPages, TheRedPointShowsFromElevenFragmentsAtTheNextTabClose) {
    Play();
    ASSERT_NE(Node("TabBtns/AnimalBtn/RedPoint"), nullptr);
    EXPECT_FALSE(PointOn());
    // The cases build on each other: the totals are 10, then 11, then 11 with the animal unlocked.
    struct Case {
        int32_t add;
        bool unlock;
        bool shown;
    } cases[] = {
        {10, false, false},  // the pop-up opens at 10, the point waits for 11
        {1, false, true},
        {0, true, false},    // unlocked: nothing waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        Animals().AddMagicalAnimalFragment(2006, c.add);
        if (c.unlock) Animals().SetCurMagicAnimalUnlock(2006);
        // The check itself answers at once, while the button's point is refreshed when the tab
        // closes. That is why the two are compared at different moments below.
        EXPECT_EQ(UI::AnimalTuJianRedPoint::IsThereHasItemCanUnlock(), c.shown);
        // What the previous case left on the button. In the second case this is still off although
        // the check already says yes.
        const bool before = PointOn();
        Tap("TabBtns/AnimalBtn");
        Seconds(0.5);
        EXPECT_EQ(PointOn(), before) << "unchanged until the tab closes";
        CloseTab();
        // The flag and the real visibility are both tested here, as the tab is closed and the
        // button is on screen again.
        EXPECT_EQ(PointOn(), c.shown);
        EXPECT_EQ(Shown("TabBtns/AnimalBtn/RedPoint"), c.shown);
    }
}

// Follows the whole path: cell click, pop-up, unlock, naming dialog, and back to a page whose
// cells were filled anew.
TEST_F(AnimalPages, AnAnimalUnlockedFromThePageShowsThereOnceNamed) {
    Play();
    Animals().AddMagicalAnimalFragment(2003, 10);
    OpenCollection();
    ASSERT_NE(Cell(2003), nullptr);
    Cell(2003)->OnItemClick();
    Frames(2);
    auto* popup = Node("MagicalAnimalPopupDialog")->GetComponent<UI::MagicalAnimalPopupDialog>();
    ASSERT_NE(popup, nullptr);
    popup->OnUnlockBtnClick();
    // Waits for the naming dialog itself instead of a fixed time, so the test does not depend on
    // how long the pop-up takes to hand over.
    ASSERT_TRUE(RunUntil([this] {
        engine::GameObject* node = Node("ModifyNameMagicalDialog");
        return node && node->activeInHierarchy();
    }));
    auto* naming = Node("ModifyNameMagicalDialog")->GetComponent<UI::ModifyNameMagicalDialog>();
    naming->InputField->SetText("Goldy");
    naming->OnConfirmClick();
    Seconds(2);
    // Looked up again, because the rebuilt page may have replaced the cell clicked above.
    UI::MagicalAnimalItem* cell = Cell(2003);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->info().isUnlock) << "the page's list was rebuilt";
    EXPECT_EQ(TextOf(cell->animalName), "Goldy");
    // The level text shows on unlocked cells, so the cell has moved to that stage and not merely
    // changed its name.
    EXPECT_TRUE(ShownRef(cell->lvText));
}

}  // namespace
