// The toast, the waiting indicator and the black fade on the shipped templates, against simulated
// time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/TempResources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/Black.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/ModTip.h"
#include "foundation/ui/WaitTip.h"

using UI::Black;
using UI::CommonTip;
using UI::WaitTip;

namespace {

// Steps the engine in fixed 1/60 s frames and checks alpha, position and active state at chosen
// moments of the unscaled clock. The fixture points template loading at the repository's resources
// and registers the component types the templates name. Each test then builds a canvas, triggers a
// component through its static calls, and runs frames up to a deadline. Deadlines are absolute
// clock times, counted as if a test begins at zero, so later phases are written as a start time
// plus an offset.
constexpr double kFrame = 1.0 / 60;

class Toasts : public park_test::TempResources {
protected:
    void SetUp() override {
        TempResources::SetUp();
        // Set after the base fixture's own setup, so this value is the one in force. The last test
        // sets the same key again to read its own templates.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", PARK_SOURCE_DIR "/resources");
        // The engine registers these too; registering here keeps the test free of link order.
        if (!engine::ComponentRegistry::IsTransformType("RectTransform")) {
            engine::ComponentRegistry::Register<engine::RectTransform>("RectTransform");
        }
        if (!engine::ComponentRegistry::IsComponentType("Image")) engine::ComponentRegistry::Register<engine::Image>("Image");
        if (!engine::ComponentRegistry::IsComponentType("Text")) engine::ComponentRegistry::Register<engine::Text>("Text");
        if (!engine::ComponentRegistry::IsComponentType("CanvasGroup")) {
            engine::ComponentRegistry::Register<engine::CanvasGroup>("CanvasGroup");
        }
        if (!engine::ComponentRegistry::IsComponentType("Canvas")) engine::ComponentRegistry::Register<engine::Canvas>("Canvas");
    }
    static engine::GameObject* Canvas(const char* name) {
        engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>(name);
        root->AddComponent<engine::Canvas>();
        return root;
    }
    // Adding ModTip is what makes CommonTip::Show and Tools::ShowTip usable, so toast tests call
    // this before showing anything.
    static UI::ModTip* TipStack() { return Canvas("ModTip")->AddComponent<UI::ModTip>(); }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer. The path is printed when the load fails.
    static engine::GameObject* SceneObject(const char* path) {
        auto source = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(source) << path;
        return engine::Instantiate(source, Canvas("Scene")->transform());
    }
    // Takes a point on the clock, not a duration; a time already reached runs no frame. The
    // half-frame margin keeps rounding from adding a step: for 0.5, after 29 frames 0.4833 +
    // 0.0083 is still below 0.5 and one more runs, while after 30 the loop stops.
    static void RunUntil(double seconds) {
        while (engine::Time::unscaledTime() + kFrame / 2 < seconds) engine::Application::Frame(kFrame);
    }
    static double Now() { return engine::Time::unscaledTime(); }
};

TEST_F(Toasts, SecondToastReplacesTheFirstAndRestartsTheTiming) {
    UI::ModTip* stack = TipStack();
    CommonTip::Show("first");
    CommonTip* tip = CommonTip::Ins();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->transform()->parent(), stack->transform());
    EXPECT_EQ(tip->content->text(), "first");
    RunUntil(0.5);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha(), 1.0f);
    CommonTip::Show("second");
    EXPECT_EQ(CommonTip::Ins(), tip);  // one toast, kept
    EXPECT_EQ(tip->content->text(), "second");
    // Alpha was 1 just before, so reading 0 with no frame in between shows that Show itself resets
    // the fade.
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha(), 0.0f);
    RunUntil(0.5 + 0.4);
    const engine::Vector3 place = tip->transform()->position();
    EXPECT_NEAR(place.y, stack->transform()->position().y, 1e-3);
    RunUntil(0.5 + 1.4);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha(), 1.0f);  // holding
    // The offsets 1.95 and 2.05 bracket the end of a toast that lasts about 2 s. The clock here is
    // 2.45, past the 2.0 or so at which the first toast would have hidden the shared object, so
    // being active proves the restart.
    RunUntil(0.5 + 1.95);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_GT(tip->canvasGroup->alpha(), 0.0f);
    RunUntil(0.5 + 2.05);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    // The first toast's end never came: nothing hid the second one early, and the next toast shows.
    CommonTip::Show("third");
    EXPECT_TRUE(tip->gameObject()->activeSelf());
}

TEST_F(Toasts, ToastRisesIntoPlaceFromItsTemplateDistanceBelow) {
    UI::ModTip* stack = TipStack();
    CommonTip::Show("rising");
    CommonTip* tip = CommonTip::Ins();
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->riseDistance, 120.0f);  // the template's value, plainly visible on a 1920-high canvas
    const float place = stack->transform()->position().y;
    // A zero-length frame runs the per-frame work without moving the clock, so the toast must
    // still be at its start, the full rise distance below the stack.
    engine::Application::Frame(0);
    EXPECT_NEAR(tip->transform()->position().y, place - tip->riseDistance, 1e-3);
    // Midway only the bounds are checked, which leaves the easing curve free to change.
    RunUntil(0.2);
    EXPECT_GT(tip->transform()->position().y, place - tip->riseDistance);
    EXPECT_LT(tip->transform()->position().y, place);
    RunUntil(0.45);
    EXPECT_NEAR(tip->transform()->position().y, place, 1e-3);
}

TEST_F(Toasts, ToastNeedsItsStackAndServesTheTools) {
    EXPECT_THROW(CommonTip::Show("no stack"), std::logic_error);
    EXPECT_FALSE(Tools::ShowTip);
    UI::ModTip* stack = TipStack();
    ASSERT_TRUE(Tools::ShowTip);
    Tools::ShowTip("from the tools");
    ASSERT_TRUE(CommonTip::Ins());
    EXPECT_EQ(CommonTip::Ins()->content->text(), "from the tools");
    // Destroyed immediately, so the hook must already be empty on the next line without a frame
    // having run.
    engine::Object::DestroyImmediate(stack->gameObject());
    EXPECT_FALSE(Tools::ShowTip);
}

TEST_F(Toasts, WaitTipShowsOnlyForCallsLongerThanOneSecond) {
    EXPECT_THROW(WaitTip::Show(), std::logic_error);
    SceneObject("UI/WaitTip");
    WaitTip* tip = WaitTip::Ins();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->gameObject()->activeSelf());

    WaitTip::Show();
    // Holds the highest alpha of all the frames, so even a one-frame flash would be caught; the
    // loop is RunUntil written out to allow that sampling.
    float seen = 0;
    while (Now() + kFrame / 2 < 0.5) {
        engine::Application::Frame(kFrame);
        seen = std::max(seen, tip->CanvasGroup->alpha());
    }
    WaitTip::Hide();
    // Runs well past 1.0, where the delay of the cancelled call would have ended, so a show left
    // pending by Hide would be noticed.
    RunUntil(2.0);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_EQ(tip->CanvasGroup->alpha(), 0.0f);

    WaitTip::Show();
    // Shown at 2.0, so 3.2 is the one-second delay plus 0.2 s for the fade to reach full alpha.
    RunUntil(2.0 + 1.2);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(tip->CanvasGroup->alpha(), 1.0f);
    WaitTip::Hide();
    EXPECT_EQ(tip->CanvasGroup->alpha(), 0.0f);
}

TEST_F(Toasts, BlackFadeOutInCallsBackAtTheMiddleAndTheEnd) {
    EXPECT_THROW(Black::FadeIn(1), std::logic_error);
    SceneObject("UI/Black");
    Black* black = Black::Ins();
    ASSERT_TRUE(black);
    EXPECT_FALSE(black->gameObject()->activeSelf());
    // Starting at -1 makes a callback that never runs fail the time checks below, since both
    // expected times are positive.
    double fadedOut = -1, fadedIn = -1;
    Black::FadeOutIn(1, [&] { fadedOut = Now(); }, [&] { fadedIn = Now(); });
    EXPECT_TRUE(black->gameObject()->activeSelf());
    RunUntil(0.45);
    EXPECT_GT(black->CanvasGroup->alpha(), 0.8f);
    RunUntil(1.5);
    // The duration passed covers both halves: with 1 s, black is reached at 0.5 and the fade back
    // ends at 1.0. Two frames, about 0.033 s, are allowed for stepping.
    EXPECT_NEAR(fadedOut, 0.5, 2 * kFrame);
    EXPECT_NEAR(fadedIn, 1.0, 2 * kFrame);
    EXPECT_FALSE(black->gameObject()->activeSelf());

    // A new fade stops the running one: its callback never comes.
    bool first = false, second = false;
    // Starts at 1.5 and would end at 2.5. The fade that replaces it at 1.7 ends at 2.2, so running
    // to 3.0 passes both ends.
    Black::FadeIn(1, [&] { first = true; });
    RunUntil(1.7);
    Black::FadeIn(0.5, [&] { second = true; });
    EXPECT_FLOAT_EQ(black->CanvasGroup->alpha(), 1.0f);
    RunUntil(3.0);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(Toasts, ModalDialogOnTheShippedBackground) {
    engine::GameObject* root = Canvas("ModMenu");
    UI::ModMenu* menu = root->AddComponent<UI::ModMenu>();
    // The shipped background is found through the language folders' fall-back to the bare path.
    auto group = menu->Overlay({"UI/AlphaBG"});
    ASSERT_EQ(group->Items.size(), 1u);
    auto* dim = group->Items[0].Instance->GetComponent<engine::Image>();
    ASSERT_TRUE(dim);
    EXPECT_TRUE(dim->raycastTarget());  // it keeps taps from the board below
    EXPECT_THROW(menu->Overlay({"UI/AlphaBG", "UI/NoSuchDialog"}), std::invalid_argument);
    // The failing call had a valid first name, yet no group was added: the count is still that of
    // the first overlay.
    EXPECT_EQ(menu->TopPageGroupCount(), 1);
}

TEST_F(Toasts, ModalDialogOverABoardClosesByItsBackButtonUnderAFinger) {
    // The dialogs of this test beside the shipped dim background.
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", (root / "res").string());
    // The resource folder now in use holds only this test's files, so the shipped background is
    // copied in to test the real one.
    std::ifstream shipped(PARK_SOURCE_DIR "/resources/UI/AlphaBG.template.json");
    std::stringstream alphaBg;
    alphaBg << shipped.rdbuf();
    Shipped("UI/AlphaBG.template.json", alphaBg.str());
    Shipped("UI/Board.template.json", R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Play", "rect": {"sizeDelta": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    Shipped("UI/Notice.template.json", R"({"rect": {"sizeDelta": [600, 400]}, "components": [{"type": "Image"}],
        "children": [{"name": "Close", "rect": {"anchoredPosition": [250, 150], "sizeDelta": [80, 80]},
                      "components": [{"type": "Image"}, {"type": "MenuBackBtn"}]}]})");
    // Only this test's board template uses Button, so it is registered here and not in the
    // fixture.
    if (!engine::ComponentRegistry::IsComponentType("Button")) engine::ComponentRegistry::Register<engine::Button>("Button");

    UI::ModMenu* menu = Canvas("ModMenu")->AddComponent<UI::ModMenu>();
    // Order matters: the board has to be there first for the overlay to lie above it and take its
    // taps.
    menu->Cover({"UI/Board"});
    menu->Overlay({"UI/AlphaBG", "UI/Notice"});
    EXPECT_FALSE(engine::UIScript::Tap("Board/Play").clicked);  // the dim background takes it
    EXPECT_TRUE(engine::UIScript::Tap("Notice/Close").clicked);
    // The dialog and its background leave as one group within the tap, and the board's group
    // remains.
    EXPECT_EQ(menu->TopPageGroupCount(), 1);
    // The board is tapped only after a frame has run, so the test does not demand that it be
    // reachable sooner.
    engine::Application::Frame(kFrame);
    EXPECT_TRUE(engine::UIScript::Tap("Board/Play").clicked);
}

}  // namespace
