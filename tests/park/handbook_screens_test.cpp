// The handbook screens on a booted game: the tabs and their locks, a never-collected cell, a new
// entry's detail paying its diamond once, the task panel sorted by progress, and claiming tasks of
// reward types 1, 3 and 4 once however often the button is tapped.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/lands/LandMod.h"
#include "engine/ui/RectTransform.h"
#include "minigames/handbook/GenTaskContent.h"
#include "minigames/handbook/IconInfoSet.h"
#include "minigames/handbook/IllustrationDialog.h"
#include "minigames/handbook/TujianTaskDataSet.h"
#include "support/GameTest.h"
#include "world/animals/ModAnimals.h"
#include "world/camera/CameraController.h"

using engine::UIScript;
using UI::DataStorage;

namespace {

// Every test here starts on a booted board and drives the real handbook screens, then reads the
// result from the UI tree and from the DataStorage and GameData singletons. The helpers look nodes
// up afresh on each call, so they need a frame or two after an action before they show its effect.
class HandbookScreens : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootToBoard();
    }
    static DataStorage& Store() { return *DataStorage::Ins(); }
    // Returns null when the dialog node does not exist after two frames, so a caller that uses the
    // result has to check it or know that it opened.
    static UI::IllustrationDialog* Open() {
        UI::IllustrationDialog::Show();
        Frames(2);
        engine::GameObject* node = UIScript::FindNode("IllustrationDialog");
        return node ? node->GetComponent<UI::IllustrationDialog>() : nullptr;
    }
    // False for a node that does not exist as well as for one hidden by itself or by a parent, so
    // a false result does not tell a closed screen from a misspelt path.
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    static std::string TextOf(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Searches the claimed list first, then the open one, because a claim moves a task between
    // them. An unknown name gives null, and the callers dereference the result directly.
    static UI::TuJianTaskDataPtr Task(const std::string& name) {
        for (bool claimed : {true, false})
            for (const auto& task : Store().GetTuJianTaskDatasbyType()[claimed])
                if (task->taskConfig->Name == name) return task;
        return nullptr;
    }
    // Claims through a cell bound to the task, tapping twice before any rebind.
    static void ClaimTwice(const UI::TuJianTaskDataPtr& task, UI::IllustrationDialog* dialog) {
        engine::GameObject* object = engine::GameObject::Create("Cell");
        auto* cell = object->AddComponent<UI::TujianTaskDataSet>();
        cell->illustrationDialog = dialog;
        // std::any gives its value back only as the exact type stored, so the shared task pointer
        // is wrapped as it is, not as a raw pointer.
        cell->UpdateCell(nullptr, std::any(task));
        cell->OnButtonGetClick();
        cell->OnButtonGetClick();
        engine::Object::Destroy(object);
    }
};

TEST_F(HandbookScreens, TabsLockedTabsAndANeverCollectedCell) {
    // Set before the dialog opens, so that tab 0 is locked: choosing it must hide the grid and
    // show the tip instead.
    Store().CanShowFruit = false;
    UI::IllustrationDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->category, 3) << "the fish tab first";
    EXPECT_TRUE(Shown("IllustrationDialog/Pannel1/Grid"));
    EXPECT_FALSE(::CameraController::Ins()->isActiveAndEnabled()) << "the park takes no input meanwhile";
    dialog->OnToggleClick(0);
    EXPECT_FALSE(Shown("IllustrationDialog/Pannel1/Grid"));
    EXPECT_EQ(TextOf("IllustrationDialog/Pannel1/Gtip/Tip"),
              Plume::Localization::LocalizedUtil::T("ILLUSTRATIONDIALOG_ONTOGGLECLICK"));
    dialog->OnToggleClick(5);
    EXPECT_TRUE(Shown("IllustrationDialog/Pannel1/Grid")) << "rubbish is never locked";

    engine::GameObject* object = engine::GameObject::Create("Cell");
    UI::TuJianDataPtr entry = Store().GetTuJianDatasbyType(3)[0];
    auto* cell = object->AddComponent<UI::IconInfoSet>();
    cell->Set(entry);
    // Balances are compared with a value read just before the action, so the starting amount does
    // not matter.
    const int diamonds = UI::GameData::Ins()->TotalDiamond();
    cell->OnButtonClick();
    // A frame runs so that a dialog opened by the click would have had time to appear.
    Frames(1);
    EXPECT_FALSE(Shown("IconDialog")) << "a never-collected entry does not open";
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), diamonds);
    // Closed by the stack (as the back key does), the park gets its input back.
    UI::ModMenu::Ins()->Back(true);
    Frames(2);
    EXPECT_TRUE(::CameraController::Ins()->isActiveAndEnabled());
}

TEST_F(HandbookScreens, ANewEntryPaysItsDiamondOnce) {
    ASSERT_TRUE(Store().AddTujianTimesByName("tj_carp"));
    EXPECT_EQ(Store().redpointyulei, 1);
    Open();
    engine::GameObject* object = engine::GameObject::Create("Cell");
    auto* cell = object->AddComponent<UI::IconInfoSet>();
    // Index 0 of type 3 has to be the carp collected above, since an entry that was never
    // collected would not open.
    cell->Set(Store().GetTuJianDatasbyType(3)[0]);
    const int diamonds = UI::GameData::Ins()->TotalDiamond();
    cell->OnButtonClick();
    Frames(2);
    EXPECT_TRUE(Shown("IconDialog/Diamond")) << "the first-view badge";
    EXPECT_EQ(TextOf("IconDialog/Times/Count"), "1");
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), diamonds + 1);
    // Viewing the entry takes the fish tab's count from 1 back to 0, and the tab's dot goes with
    // it.
    EXPECT_EQ(Store().redpointyulei, 0);
    EXPECT_FALSE(Shown("IllustrationDialog/Pannel1/Tab3/RedPoint"));
    UI::ModMenu::Ins()->Back(true);
    Frames(2);
    // The same cell is clicked again after its detail was closed, so the missing badge belongs to
    // a second opening.
    cell->OnButtonClick();
    Frames(2);
    EXPECT_FALSE(Shown("IconDialog/Diamond"));
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), diamonds + 1) << "paid once";
}

TEST_F(HandbookScreens, TheTaskPanelSortsByProgressAndClaimsOnce) {
    Store().RedPoint4TujianIn = true;
    Task("tj_task_1")->pro = 0.5f;
    // Progress is a fraction of the whole. This value is under 1, yet the claim below pays, so
    // completion does not need exactly 1.0.
    Task("tj_task_2")->pro = 0.995f;
    UI::IllustrationDialog* dialog = Open();
    EXPECT_TRUE(Shown("IllustrationDialog/SwitchBtn/RedPoint"));
    dialog->AchievementBtnClick();
    EXPECT_FALSE(Store().RedPoint4TujianIn);
    EXPECT_TRUE(Shown("IllustrationDialog/Pannel2"));
    // A reference into the store, not a copy. The order is checked before the claims below, which
    // take tasks out of this list.
    const auto& open = Store().GetTuJianTaskDatasbyType()[false];
    ASSERT_GE(open.size(), 2u);
    EXPECT_EQ(open[0]->taskConfig->Name, "tj_task_2");
    EXPECT_EQ(open[1]->taskConfig->Name, "tj_task_1");

    // Type 3, diamonds: 20 of them, once.
    const int diamonds = UI::GameData::Ins()->TotalDiamond();
    ClaimTwice(Task("tj_task_2"), dialog);
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), diamonds + 20);
    // A claimed task is marked by progress above 100, far outside the 0 to 1 range of an open one.
    EXPECT_GT(Task("tj_task_2")->pro, 100.0f);
    EXPECT_EQ(Store().GetTuJianTaskDatasbyType()[true].size(), 1u);
    // An open task below complete only toggles its view.
    ClaimTwice(Task("tj_task_1"), dialog);
    EXPECT_FLOAT_EQ(Task("tj_task_1")->pro, 0.5f);

    // Type 4 adds the love buff and a hundredth of the magical animals' all-animals buff.
    // (the shipped all-animals-love magical animal, unlocked at its third level: 30)
    auto& magical = *UI::ModAnimals::Ins();
    // The fragments come first, then the choice of the animal, then the build that uses both. The
    // buff is asserted afterwards so that a failed set-up is not mistaken for a wrong claim.
    magical.AddMagicalAnimalFragment(2006, 30);
    magical.SetCurMagicAnimalUnlock(2006);
    magical.BuildMagicAnimal();
    ASSERT_EQ(magical.GetCurUnlockMagicalAnimBuff(static_cast<int>(UI::MAnimalBuffType::AllAnimalLoveUp)), 30);
    Task("tj_task_7")->pro = 1.0f;
    const float love = Store().LoveAddBuff;
    ClaimTwice(Task("tj_task_7"), dialog);
    // The buff of 30 counts as 30 / 100 = 0.3 on top of the task's own 0.05. A second payment
    // would add 0.7 in all, well outside the tolerance, which only absorbs float rounding.
    EXPECT_NEAR(Store().LoveAddBuff, love + 0.05f + 0.3f, 1e-5);

    // Type 1 closes the handbook and unlocks the rare kind.
    Task("tj_task_10")->pro = 1.0f;
    ClaimTwice(Task("tj_task_10"), dialog);
    Frames(2);
    EXPECT_FALSE(Shown("IllustrationDialog"));
    int32_t owned = 0;
    // The rare kinds are under key -1. If the kind is not in the list, owned stays 0 and the check
    // fails.
    for (const auto& kind : UI::LandMod::Ins()->animalData[-1])
        if (kind.Data.AnimalID == 1032) owned = kind.Amount;
    EXPECT_EQ(owned, 1);
    EXPECT_TRUE(::CameraController::Ins()->isActiveAndEnabled());
}

TEST_F(HandbookScreens, AContentViewOpensToARowPerTwoItemsAndCloses) {
    UI::IllustrationDialog* dialog = Open();
    dialog->AchievementBtnClick();
    Frames(2);
    engine::GameObject* node = UIScript::FindNode("ViewPort/Content/TaskCell[0]/Content");
    ASSERT_NE(node, nullptr) << UIScript::Dump();
    auto* view = node->GetComponent<UI::GenTaskContent>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_data, nullptr) << UIScript::Dump();
    const auto& content = view->_data->taskConfig->Content;
    // A first id divisible by 10000 stands for a whole category and gets a single line. Otherwise
    // the content is a list of pairs, one line for each pair.
    const bool category = content[0] % 10000 == 0;
    const size_t lines = category ? 1 : content.size() / 2;
    // Two items share a row, rounded up: six numbers are three pairs, (3 + 1) / 2 = 2 rows, so the
    // expected height is 2 * 62 = 124.
    const float rows = category ? 1.0f : static_cast<float>((content.size() / 2 + 1) / 2);
    auto height = [&] { return static_cast<engine::RectTransform*>(node->transform())->sizeDelta().y; };
    // The same call opens and closes the view. Half a second runs after each call so that the
    // height is read once it has settled.
    view->GenorRemoveObj();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(height(), rows * 62);
    size_t shown = 0;
    // Child 0 is left out, and only active children count, so lines that exist but are hidden do
    // not raise the total.
    for (size_t i = 1; i < node->transform()->childCount(); ++i) shown += node->transform()->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(shown, lines);
    view->GenorRemoveObj();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(height(), 0);
}

TEST_F(HandbookScreens, ClaimedTasksShowTheirFullCount) {
    // Built by hand from the first task's table row, so the stored task stays as it is. The 0.4
    // left over 100 must not lower the count shown.
    UI::TuJianTaskData task(100.4f, Task("tj_task_1")->taskConfig);
    EXPECT_EQ(UI::TujianTaskDataSet::ProgressText(task), "3/3") << "three pairs, claimed";
    // Half of three is 1.5 and shows as 2, so an open task's count is not simply cut off.
    task.pro = 0.5f;
    EXPECT_EQ(UI::TujianTaskDataSet::ProgressText(task), "2/3");
}

}  // namespace
