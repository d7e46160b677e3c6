// The dialog stack against simulated time: the hooks each dialog receives and in what order, pages
// and groups, canvas sort orders, typed opening arguments, the pool's reuse order, the scene timer's
// dialog wait and the close buttons.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TempResources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/AnimBackBtn.h"
#include "foundation/ui/MenuBackBtn.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/Timer.h"
#include "foundation/ui/tweeners/TweenScale.h"
#include "foundation/ui/UIBehaviour.h"

using PlumeUI::UIArgs;
using PlumeUI::UIGroup;
using UI::ModMenu;

namespace {

// Shared by the whole file because the dialogs are built from templates, so a test has no handle
// on them before their first hooks run. One list for all dialogs keeps the order between them as
// well. Clear it just before the step under test, or hooks from the preparation end up in the
// comparison.
std::vector<std::string> journal;

// Writes every hook it receives as "label.Hook".
class JournalDialog : public PlumeUI::UIBehaviour {
public:
    std::string label;
    // Fills label from the template's "fields", which is how one class stands for Board, Dim,
    // Dialog and the rest.
    void Serialize(engine::Fields& f) override { f("label", label); }
    void OnUISpawned() override { Note("Spawned"); }
    void OnUIDespawn() override { Note("Despawn"); }
    // Records the number of arguments and not their values: Overlay with one std::any gives
    // "Show/1", a call without arguments "Show/0".
    void OnUIShow(const UIArgs& args) override { Note("Show/" + std::to_string(args.size())); }
    void OnUIClose() override { Note("Close"); }
    void OnUIPause(bool cover) override { Note(cover ? "Pause(cover)" : "Pause"); }
    void OnUIResume(bool fromCover) override { Note(fromCover ? "Resume(cover)" : "Resume"); }

private:
    void Note(const std::string& hook) { journal.push_back(label + "." + hook); }
};

// Opens a modal dialog from its own OnUIShow, as a board that pops up a notice does.
class OpenOnShow : public PlumeUI::UIBehaviour {
public:
    // Runs while the outer Overlay is still in progress. The count is noted before the nested
    // call; the expected value 1 shows that the opening group is already on the page when its hook
    // runs.
    void OnUIShow(const UIArgs&) override {
        journal.push_back("Opener.groupsBefore=" + std::to_string(ModMenu::Ins()->TopPageGroupCount()));
        ModMenu::Ins()->Overlay({"UI/Dim", "UI/Dialog"});
    }
};

// A dialog with a typed handler.
class TypedDialog : public PlumeUI::UIBehaviour {
public:
    // Reached through the macro below, which unpacks the std::any list into these parameters. A
    // wrong count or type raises UIArgsMismatch instead of calling this.
    void OnUIShowArgs(const std::string& title, int count) {
        journal.push_back("Typed.Args(" + title + "," + std::to_string(count) + ")");
    }
    PLUMEUI_SHOW_ARGS(TypedDialog)
};

// These names must match the "type" strings in the templates that SetUp writes.
ENGINE_REGISTER_COMPONENT(JournalDialog, "TestJournalDialog");
ENGINE_REGISTER_COMPONENT(OpenOnShow, "TestOpenOnShow");
ENGINE_REGISTER_COMPONENT(TypedDialog, "TestTypedDialog");

// Builds a template whose first component is the journal. The extra text is spliced in behind that
// component, so it has to begin with a comma, as in ', {"type": "TestTypedDialog"}'. The label
// goes into the JSON unescaped and must not contain quotes or backslashes.
std::string Dialog(const std::string& label, const std::string& extra = "") {
    return R"({"rect": {}, "components": [{"type": "TestJournalDialog", "fields": {"label": ")" + label + R"("}})" +
           extra + "]}";
}

// Builds a Timer and a ModMenu root in an otherwise fresh application, with templates written to
// the temporary resource folder. Tests drive the stack directly and advance time themselves
// through RunFor or Application::Frame.
class DialogStack : public park_test::TempResources {
public:  // the case table's steps take the fixture
    void SetUp() override {
        // Must come first: it creates the folder that Shipped writes to and resets the
        // application, which the objects created further down have to come after.
        TempResources::SetUp();
        // The engine registers these too; registering here keeps the test free of link order.
        if (!engine::ComponentRegistry::IsTransformType("RectTransform")) {
            engine::ComponentRegistry::Register<engine::RectTransform>("RectTransform");
        }
        if (!engine::ComponentRegistry::IsComponentType("Image")) engine::ComponentRegistry::Register<engine::Image>("Image");
        Shipped("UI/Board.template.json", Dialog("Board"));
        Shipped("UI/Dim.template.json", Dialog("Dim"));
        Shipped("UI/Dialog.template.json", Dialog("Dialog"));
        Shipped("UI/Full.template.json", Dialog("Full"));
        // The journal component stands before TestOpenOnShow, so "Opener.Show/0" is noted before
        // the nested dialog opens. The Typed template relies on the same order to note its Show
        // before the arguments are unpacked.
        Shipped("UI/Opener.template.json", Dialog("Opener", R"(, {"type": "TestOpenOnShow"})"));
        Shipped("UI/Typed.template.json", Dialog("Typed", R"(, {"type": "TestTypedDialog"})"));
        // The Animator on the root gives the close button something to play, and Bg is the object
        // the button hides on a click. PlainAnimDialog below has neither, which selects the
        // immediate close.
        Shipped("UI/AnimDialog.template.json", R"({"rect": {},
            "components": [{"type": "TestJournalDialog", "fields": {"label": "Anim"}}, {"type": "Animator"}],
            "children": [
                {"name": "Bg", "rect": {}},
                {"name": "Close", "rect": {}, "components": [{"type": "Image"},
                    {"type": "AnimBackBtn", "fields": {"alphaBg": "Bg", "animator": ""}}]}]})");
        Shipped("UI/PlainAnimDialog.template.json", R"({"rect": {},
            "components": [{"type": "TestJournalDialog", "fields": {"label": "Plain"}}],
            "children": [{"name": "Close", "rect": {}, "components": [{"type": "AnimBackBtn"}]}]})");
        Shipped("UI/Grow.template.json", Dialog("Grow", R"(, {"type": "TweenOnUIShow"},
            {"type": "TweenScale", "fields": {"from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.5}})"));
        // Registering after the template is written is in time, since Shipped only writes a text
        // file and nothing has loaded it yet.
        if (!engine::ComponentRegistry::IsComponentType("TweenScale")) engine::ComponentRegistry::Register<TweenScale>("TweenScale");
        Shipped("UI/BackKeyDialog.template.json", Dialog("Keyed", R"(, {"type": "MenuBackBtn"})"));

        engine::GameObject* timer = engine::GameObject::Create("Timer");
        timer->AddComponent<UI::Timer>();
        engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("ModMenu");
        rootCanvas = root->AddComponent<engine::Canvas>();
        stack = root->AddComponent<ModMenu>();
        journal.clear();
    }
    void TearDown() override {
        TempResources::TearDown();
        // This hook is static and Fresh() does not clear it. Left set, it could carry over from
        // this test's stack into the next test.
        UI::Timer::RootDialogGroupCount = nullptr;
        journal.clear();
    }
    // One group of two dialogs, so it adds 1 to the group count but 2 to the sort order steps.
    // Both dialogs receive the same args.
    std::shared_ptr<UIGroup> Modal(const UIArgs& args = {}) { return stack->Overlay({"UI/Dim", "UI/Dialog"}, args); }
    // {2} means one page with two groups, {1, 1} would be two pages with one group on each, and {}
    // an empty stack.
    std::vector<int> Shape() const {
        std::vector<int> out;
        for (const auto& page : stack->Pages()) out.push_back(static_cast<int>(page->Groups.size()));
        return out;
    }
    // Active flags of every dialog on the page, groups in order.
    static std::vector<bool> Active(const PlumeUI::UIPage& page) {
        std::vector<bool> out;
        for (const auto& g : page.Groups) {
            for (const auto& item : g->Items) out.push_back(item.Instance->activeSelf());
        }
        return out;
    }
    // Reads the top page alone, so the stack must not be empty here.
    std::vector<int> SortOrders() const {
        std::vector<int> out;
        for (const auto& g : stack->Pages().back()->Groups) {
            for (const auto& item : g->Items) out.push_back(item.InstanceCanvas->sortingOrder());
        }
        return out;
    }
    static void RunFor(double seconds) { engine::Application::RunSeconds(seconds); }

    engine::Canvas* rootCanvas = nullptr;
    ModMenu* stack = nullptr;
};

TEST_F(DialogStack, HookJournals) {
    struct Case {
        const char* name;
        std::function<void(DialogStack&)> setup;  // not journalled
        std::function<void(DialogStack&)> act;
        std::vector<std::string> hooks;
        std::vector<int> shape;  // groups per page afterwards
    };
    // Carries a group from a case's setup to its act, as both lambdas receive just the fixture.
    // Holding the shared_ptr also keeps the pointer given to BackTo valid after the group has been
    // closed.
    std::shared_ptr<UIGroup> kept;
    const Case cases[] = {
        {"overlay on an empty stack", nullptr, [](DialogStack& t) { t.stack->Overlay({"UI/Board"}); },
         {"Board.Spawned", "Board.Show/0"}, {1}},
        {"overlay, overlay, back",
         [](DialogStack& t) { t.stack->Overlay({"UI/Board"}); },
         [](DialogStack& t) {
             // The expected hooks show the phases: the old top is paused, both new dialogs are
             // spawned before either is shown, and on the way back both are closed before either
             // is despawned. Board resumes last.
             t.Modal({std::any(7)});
             t.stack->Back(true);
         },
         {"Board.Pause", "Dim.Spawned", "Dialog.Spawned", "Dim.Show/1", "Dialog.Show/1", "Dim.Close", "Dialog.Close",
          "Dim.Despawn", "Dialog.Despawn", "Board.Resume"},
         {1}},
        {"cover over two groups, then back",
         [](DialogStack& t) {
             t.Modal();
             t.Modal();
         },
         [](DialogStack& t) {
             // Covering reaches the whole page, including the lower group that the second Modal
             // had already paused. Two groups of two dialogs make the four flags checked here, and
             // going back resumes all four with the cover flag.
             t.stack->Cover({"UI/Full"});
             EXPECT_EQ(Active(*t.stack->Pages()[0]), std::vector<bool>(4, false));
             t.stack->Back(true);
             EXPECT_EQ(Active(*t.stack->Pages()[0]), std::vector<bool>(4, true));
         },
         {"Dim.Pause(cover)", "Dialog.Pause(cover)", "Dim.Pause(cover)", "Dialog.Pause(cover)", "Full.Spawned",
          "Full.Show/0", "Full.Close", "Full.Despawn", "Dim.Resume(cover)", "Dialog.Resume(cover)",
          "Dim.Resume(cover)", "Dialog.Resume(cover)"},
         {2}},
        {"back of the last group", [](DialogStack& t) { t.stack->Overlay({"UI/Board"}); },
         [](DialogStack& t) { t.stack->Back(true); }, {"Board.Close", "Board.Despawn"}, {}},
        {"back to the board across a cover",
         [&kept](DialogStack& t) {
             kept = t.stack->Overlay({"UI/Board"});
             t.stack->Cover({"UI/Full"});
             // The pages are now [Board] and [Full, Dim+Dialog]. BackTo closes from the top down,
             // and Full gets no Resume on the way although it is briefly the top group.
             t.Modal();
         },
         [&kept](DialogStack& t) { t.stack->BackTo(kept.get(), true); },
         {"Dim.Close", "Dialog.Close", "Dim.Despawn", "Dialog.Despawn", "Full.Close", "Full.Despawn",
          "Board.Resume(cover)"},
         {1}},
        {"back to a group within the page",
         [&kept](DialogStack& t) {
             kept = t.stack->Overlay({"UI/Board"});
             t.Modal();
             // Everything is on one page here, so Board gets a plain Resume rather than
             // Resume(cover), and the modal in between is closed without being resumed.
             t.stack->Overlay({"UI/Full"});
         },
         [&kept](DialogStack& t) { t.stack->BackTo(kept.get(), true); },
         {"Full.Close", "Full.Despawn", "Dim.Close", "Dialog.Close", "Dim.Despawn", "Dialog.Despawn", "Board.Resume"},
         {1}},
        {"back to the top group changes nothing",
         [&kept](DialogStack& t) {
             t.stack->Overlay({"UI/Board"});
             kept = t.Modal();
         },
         [&kept](DialogStack& t) { t.stack->BackTo(kept.get(), true); }, {}, {2}},
        {"back to a group no longer open closes everything",
         [&kept](DialogStack& t) {
             t.stack->Overlay({"UI/Board"});
             kept = t.Modal();
             // Closes the group that kept still refers to, so BackTo later searches for one that
             // is on no page. It then closes both pages, and Board is not resumed before its
             // Close.
             t.stack->Back(true);
             t.stack->Cover({"UI/Full"});
         },
         [&kept](DialogStack& t) { t.stack->BackTo(kept.get(), true); },
         {"Full.Close", "Full.Despawn", "Board.Close", "Board.Despawn"},
         {}},
        {"a hook that opens a dialog", nullptr, [](DialogStack& t) { t.stack->Overlay({"UI/Opener"}); },
         {"Opener.Spawned", "Opener.Show/0", "Opener.groupsBefore=1", "Opener.Pause", "Dim.Spawned", "Dialog.Spawned",
          "Dim.Show/0", "Dialog.Show/0"},
         {2}},
        {"typed arguments", nullptr,
         [](DialogStack& t) { t.stack->Overlay({"UI/Typed"}, {std::any(std::string("Shop")), std::any(3)}); },
         {"Typed.Spawned", "Typed.Show/2", "Typed.Args(Shop,3)"},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for this test, so each case tears that down and
        // starts again. The framework's own TearDown pairs with the last SetUp.
        TearDown();
        SetUp();
        if (c.setup) c.setup(*this);
        journal.clear();
        c.act(*this);
        EXPECT_EQ(journal, c.hooks);
        EXPECT_EQ(Shape(), c.shape);
        // Lets go of the group before the next round tears down the stack it belonged to.
        kept.reset();
    }
}

TEST_F(DialogStack, EmptyStackLogsAndChangesNothing) {
    engine::LogCapture log;
    stack->Back(true);
    // A null group is accepted on an empty stack: the call logs an error and returns.
    stack->BackTo(nullptr, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "没有任何界面可以回退"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "fail"), 1u);
    EXPECT_TRUE(stack->Pages().empty());
}

TEST_F(DialogStack, ArgumentsThatDoNotFitThrowOutOfTheOpeningCall) {
    // In order: nothing, too few, a wrong type, swapped types, too many, and an empty std::any in
    // place of the int.
    const std::vector<UIArgs> wrong = {
        {},
        {std::any(std::string("Shop"))},
        {std::any(std::string("Shop")), std::any(3.0)},  // a double is not an int
        {std::any(3), std::any(std::string("Shop"))},
        {std::any(std::string("Shop")), std::any(3), std::any(4)},
        {std::any(std::string("Shop")), std::any()},
    };
    for (const UIArgs& args : wrong) {
        SCOPED_TRACE(args.size());
        journal.clear();
        EXPECT_THROW(stack->Overlay({"UI/Typed"}, args), PlumeUI::UIArgsMismatch);
        // The dialog is spawned and its Show hook runs before the mismatch is thrown, so the
        // exception leaves an opened group behind. The Back below removes it; without it the final
        // check for an empty stack would fail.
        EXPECT_EQ(journal, std::vector<std::string>({"Typed.Spawned", "Typed.Show/" + std::to_string(args.size())}));
        stack->Back(true);
    }
    // A missing template is refused before anything opens.
    EXPECT_THROW(stack->Overlay({"UI/Board", "UI/Missing"}), std::invalid_argument);
    // UI/Board exists and comes first in the list, yet it was not opened either.
    EXPECT_TRUE(stack->Pages().empty());
}

TEST_F(DialogStack, SortOrdersFollowTheShownDialogsOfTheTopPage) {
    stack->Overlay({"UI/Board"});
    Modal();
    // Numbering starts at the stack canvas's order, 0, and rises by 20 per dialog, not per group:
    // Board 0, Dim 20, Dialog 40.
    EXPECT_EQ(SortOrders(), std::vector<int>({0, 20, 40}));
    for (const auto& g : stack->Pages().back()->Groups) {
        for (const auto& item : g->Items) {
            EXPECT_TRUE(item.InstanceCanvas->overrideSorting());
            EXPECT_EQ(item.Instance->transform()->parent(), g->GroupObject->transform());
        }
    }
    stack->Cover({"UI/Full"});
    // A new page starts again from the base instead of continuing at 60.
    EXPECT_EQ(SortOrders(), std::vector<int>({0}));
    stack->Back(true);
    EXPECT_EQ(SortOrders(), std::vector<int>({0, 20, 40}));

    // Another base and step; the sorting layer comes from the stack's canvas.
    engine::Canvas::SetSortingLayers({"Default", "UI"});
    // Set before the next Overlay, which renumbers the dialogs already open too: 100 + 5 * index
    // gives 100, 105, 110 and 115.
    rootCanvas->SetSortingOrder(100);
    rootCanvas->SetSortingLayerName("UI");
    stack->CanvasSortOffset = 5;
    stack->Overlay({"UI/Full"});
    EXPECT_EQ(SortOrders(), std::vector<int>({100, 105, 110, 115}));
    EXPECT_EQ(stack->Pages().back()->Groups.back()->Items[0].InstanceCanvas->sortingLayerName(), "UI");
    // The layer list is static, so it is put back for the tests that follow.
    engine::Canvas::SetSortingLayers({"Default"});
}

TEST_F(DialogStack, PoolReusesTheOldestDespawnedInstance) {
    auto instanceOf = [](const std::shared_ptr<UIGroup>& g) { return g->Items[0].Instance.get(); };
    engine::GameObject* first = instanceOf(stack->Overlay({"UI/Dialog"}));
    engine::GameObject* second = instanceOf(stack->Overlay({"UI/Dialog"}));
    // False returns the instance to the pool, true destroys it. The pool is a queue: second goes
    // in first and therefore comes out first.
    stack->Back(false);  // second goes back first
    stack->Back(false);
    EXPECT_FALSE(second->activeSelf());
    // While pooled, an instance is inactive and hangs under the stack itself, no longer under its
    // group's object.
    EXPECT_EQ(second->transform()->parent(), stack->transform());
    EXPECT_EQ(instanceOf(stack->Overlay({"UI/Dialog"})), second);
    EXPECT_EQ(instanceOf(stack->Overlay({"UI/Dialog"})), first);
    EXPECT_TRUE(first->activeSelf());

    // An instance destroyed behind the pool's back is skipped with an error naming the template.
    stack->Back(false);  // first
    stack->Back(false);  // second
    // The queue now holds first, then second, so the destroyed one is at its head. The next
    // Overlay has to step over it to reach second, and the one after that finds the queue empty
    // and creates a new instance.
    engine::Object::DestroyImmediate(first);
    engine::LogCapture log;
    EXPECT_EQ(instanceOf(stack->Overlay({"UI/Dialog"})), second);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "生成物体:Dialog时出错"), 1u);
    engine::GameObject* fresh = instanceOf(stack->Overlay({"UI/Dialog"}));
    EXPECT_NE(fresh, second);

    // Closing with destroy never pools.
    stack->Back(true);
    engine::Application::Frame(1.0 / 60);
    // The list is looked up through second, which is still open. It is in use and the fresh
    // instance was destroyed, so nothing may be waiting in the queue.
    const auto* list = stack->ListOf(stack->Pages().back()->Groups.back()->Items[0].Template.get());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->_despawned.empty());
}

TEST_F(DialogStack, WaitShowDialogSeesTheGroupsOfTheRootStack) {
    stack->Overlay({"UI/Board"});
    EXPECT_FALSE(UI::Timer::IsDialogShowed());
    int ran = 0;
    UI::Timer::WaitShowDialog([&] { ++ran; }, 0);
    engine::Application::Frame(1.0 / 60);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(ran, 1);  // only the board: the next frame

    Modal();
    EXPECT_TRUE(UI::Timer::IsDialogShowed());
    // IsDialogShow(n) asks for more than n groups: Board and one modal make 2, which is not
    // enough, and the second modal makes 3. IsDialogShowed behaves like the same question with 1,
    // leaving out the board.
    EXPECT_FALSE(UI::Timer::IsDialogShow(2));
    Modal();
    EXPECT_TRUE(UI::Timer::IsDialogShow(2));
    // Queued with three groups open. Closing one modal leaves two, so the callback keeps waiting
    // through the next two seconds; it runs once Board is alone, within the 0.6 seconds allowed
    // below.
    UI::Timer::WaitShowDialog([&] { ++ran; }, 0);
    RunFor(2);
    stack->Back(true);
    RunFor(2);
    EXPECT_EQ(ran, 1);  // one modal still open
    stack->Back(true);
    RunFor(0.6);
    EXPECT_EQ(ran, 2);

    // A covering page counts on its own.
    stack->Cover({"UI/Full"});
    // Only the top page is counted: Full is 1 group, and the board underneath does not raise it to
    // 2.
    EXPECT_FALSE(UI::Timer::IsDialogShowed());
}

TEST_F(DialogStack, AnimatedBackButtonClosesItsOwnGroup) {
    stack->Overlay({"UI/Board"});
    // Items follow the order of the names, so Items[0] is Dim and Items[1] the animated dialog.
    std::shared_ptr<UIGroup> own = stack->Overlay({"UI/Dim", "UI/AnimDialog"});
    auto* button = own->Items[1].Instance->transform()->Find("Close")->gameObject()->GetComponent<UI::AnimBackBtn>();
    ASSERT_TRUE(button);
    int raised = 0;
    button->cb.AddListener([&] { ++raised; });
    engine::PointerEventData click;
    button->OnPointerClick(click);
    // The click starts the animation and hides Bg at once, while the group itself stays open until
    // the delay has passed.
    EXPECT_TRUE(own->Items[1].Instance->GetComponent<engine::Animator>()->GetBool(UI::AnimBackBtn::Close));
    EXPECT_FALSE(own->Items[1].Instance->transform()->Find("Bg")->gameObject()->activeSelf());
    RunFor(0.1);
    button->OnPointerClick(click);  // a second click during the delay does nothing
    // A pop-up opens over it before the delay ends.
    Modal();
    journal.clear();
    // 0.3 seconds have passed since the first click. The button closes the group it belongs to,
    // now in the middle of the page, and not the top one. Nothing is resumed, because the pop-up
    // stays on top.
    RunFor(0.2);
    EXPECT_EQ(journal, std::vector<std::string>({"Dim.Close", "Anim.Close", "Dim.Despawn", "Anim.Despawn"}));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Shape(), std::vector<int>({2}));
    EXPECT_EQ(stack->Pages()[0]->Groups[1]->Items[1].Template->root().name, "Dialog");
    // The page is renumbered without a gap: the pop-up moves from 60 and 80 down to 20 and 40.
    EXPECT_EQ(SortOrders(), std::vector<int>({0, 20, 40}));

    // Without an animator it closes at once.
    std::shared_ptr<UIGroup> plain = stack->Overlay({"UI/PlainAnimDialog"});
    journal.clear();
    // No time is run after this click, so the hooks below must come from within the call itself.
    // This group was on top, so the modal under it resumes.
    plain->Items[0].Instance->transform()->Find("Close")->gameObject()->GetComponent<UI::AnimBackBtn>()->OnPointerClick(click);
    EXPECT_EQ(journal, std::vector<std::string>({"Plain.Close", "Plain.Despawn", "Dim.Resume", "Dialog.Resume"}));
}

TEST_F(DialogStack, PooledDialogReplaysItsTweensWhenShownAgain) {
    engine::GameObject* grow = stack->Overlay({"UI/Grow"})->Items[0].Instance.get();
    RunFor(1);
    EXPECT_FLOAT_EQ(grow->transform()->localScale().x, 1.0f);
    stack->Back(false);
    ASSERT_EQ(stack->Overlay({"UI/Grow"})->Items[0].Instance.get(), grow);
    // Checked before time moves on: showing the pooled instance must put the scale back to the
    // tween's start, or it would still be 1 from the first showing.
    EXPECT_LT(grow->transform()->localScale().x, 0.1f);
    // Half of the 0.5 second tween. Linear growth would give 0.5; the bounds of 0.3 and 0.7 leave
    // room for easing and frame steps.
    RunFor(0.25);
    EXPECT_GT(grow->transform()->localScale().x, 0.3f);
    EXPECT_LT(grow->transform()->localScale().x, 0.7f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(grow->transform()->localScale().x, 1.0f);
}

TEST_F(DialogStack, BackKeyClosesOneGroupPerShownBackButton) {
    stack->Overlay({"UI/Board"});
    stack->Overlay({"UI/BackKeyDialog"});
    stack->Overlay({"UI/BackKeyDialog"});
    // Injected before the frame that is to read it. A single press closes both keyed groups in
    // that one frame, taking the page from 3 groups to 1; Board has no back button and stays.
    engine::Input::InjectKeyPress(engine::Input::kBackKey);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(Shape(), std::vector<int>({1}));
    // Fresh() does not reset the input, so the injected key is cleared here for later tests.
    engine::Input::Reset();
}

}  // namespace
