// The toggles, buttons and layout widgets: presses timed on scaled time through the event system,
// toggle listeners and what happens when their references go, and the size fitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/widgets/DisableAllChild.h"
#include "foundation/ui/widgets/DisableDestroy.h"
#include "foundation/ui/widgets/DoubleClickButton.h"
#include "foundation/ui/widgets/ItemLongTapLoopDoTask.h"
#include "foundation/ui/widgets/NuToggleSet.h"
#include "foundation/ui/widgets/RectEnableExpand.h"
#include "foundation/ui/widgets/RectTransformSetUniformScale.h"
#include "foundation/ui/widgets/SetToggleGrey.h"
#include "foundation/ui/widgets/TabBtnEvent.h"
#include "foundation/ui/widgets/ToggleDependency.h"
#include "foundation/ui/widgets/TopWidget.h"
#include "foundation/WidgetTest.h"

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::LogCapture;
using engine::LogLevel;
using engine::RectTransform;
using engine::TouchPhase;
using engine::Vector2;

namespace {

using Toggles = WidgetTest;

// Records what a double-click button reports.
struct Presses {
    // Kept in order of arrival and compared as a whole list, so a wrong order or an extra event
    // fails as surely as a missing one.
    std::vector<std::string> events;
    // The listeners capture this object's address, so it must stay in place for as long as the
    // button can raise events.
    void Listen(DoubleClickButton* button) {
        button->onClick.AddListener([this] { events.push_back("click"); });
        button->OnDoubleClick().AddListener([this] { events.push_back("double"); });
        button->OnLongPress().AddListener([this] { events.push_back("long"); });
        button->OnLongPressOver().AddListener([this] { events.push_back("over"); });
    }
};

TEST_F(Toggles, DoubleClickButtonTimesItsPresses) {
    RectTransform* rect = Node("Press", {200, 100});
    rect->gameObject()->AddComponent<engine::Image>();
    auto* button = rect->gameObject()->AddComponent<DoubleClickButton>();
    Presses presses;
    presses.Listen(button);
    const Vector2 at{400, 300};
    struct Case {
        const char* name;
        double hold;
        bool slideOff;
        std::vector<std::string> expected;
    };
    // The hold is counted on top of the 0.02 s frame that takes the press, so the rows last about
    // 0.92 s and 1.12 s and the long-press limit must lie between them. On release "over" comes
    // first in every row, and "click" follows it only after a short press.
    const Case cases[] = {
        {"0.9 s", 0.9, false, {"over", "click"}},
        {"1.1 s", 1.1, false, {"long", "over"}},  // a long press raises no ordinary click
        {"slid off", 1.5, true, {"over"}},
    };
    for (const Case& c : cases) {
        presses.events.clear();
        Application::Frame(0.5);  // clear of the multi-click interval
        Input::InjectTouch(0, TouchPhase::Began, at);
        // An injected touch is taken up by the next frame, so the press needs this one before the
        // hold is timed.
        Application::Frame(0.02);
        if (c.slideOff) {
            // The finger leaves the button long before the long-press limit. Although the touch
            // then lasts 1.5 s, no "long" may come, but "over" is still due on release.
            Input::InjectTouch(0, TouchPhase::Moved, {10, 10});
            Application::Frame(0.02);
        }
        Run(c.hold, 0.02);
        Input::InjectTouch(0, TouchPhase::Ended, c.slideOff ? Vector2{10, 10} : at);
        Application::Frame(0.02);
        EXPECT_EQ(presses.events, c.expected) << c.name;
    }
    // Two quick taps: a click, then a double click.
    presses.events.clear();
    Application::Frame(0.5);
    for (int tap = 0; tap < 2; ++tap) {
        // Press and release are injected together, so a single frame sees the whole tap. The 0.1 s
        // frame after it keeps the second tap within the multi-click interval, and that tap
        // reports "double" in place of a second "click".
        Input::InjectTouch(0, TouchPhase::Began, at);
        Input::InjectTouch(0, TouchPhase::Ended, at);
        Application::Frame(0.1);
    }
    EXPECT_EQ(presses.events, (std::vector<std::string>{"over", "click", "over", "double"}));
    // Not interactable: neither.
    presses.events.clear();
    button->SetInteractable(false);
    Application::Frame(0.5);
    for (int tap = 0; tap < 2; ++tap) {
        Input::InjectTouch(0, TouchPhase::Began, at);
        Input::InjectTouch(0, TouchPhase::Ended, at);
        Application::Frame(0.1);
    }
    // Only "click" and "double" are counted, so the test leaves open whether a disabled button
    // still reports "long" or "over".
    EXPECT_EQ(std::count(presses.events.begin(), presses.events.end(), "click") +
                  std::count(presses.events.begin(), presses.events.end(), "double"),
              0);
}

TEST_F(Toggles, ToggleListenersFollowTheirToggles) {
    RectTransform* row = Node("Row");
    auto* toggle = row->gameObject()->AddComponent<engine::Toggle>();
    // Follows the toggle from creation; a deactivated object comes back.
    GameObject* detail = Node("Detail", {50, 50}, row)->gameObject();
    // The object is inactive while the component is added, so that _Toggle is set before the
    // component is first enabled. The other widgets below that need their fields or a toggle in
    // place are built the same way.
    detail->SetActive(false);
    auto* dependency = detail->AddComponent<ToggleDependency>();
    dependency->_Toggle = toggle;
    detail->SetActive(true);
    Application::Frame(0.016);
    EXPECT_FALSE(detail->activeSelf());
    // The dependency sits on the object it hides. Its listener must therefore outlast its own
    // deactivation: if it were dropped on disable, nothing could switch the object on again.
    toggle->SetIsOn(true);
    EXPECT_TRUE(detail->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(detail->activeSelf());

    // Grey label and lower size while off.
    RectTransform* tab = Node("Tab", {100, 115});
    GameObject* label = Node("Label", {100, 40}, tab)->gameObject();
    auto* text = label->AddComponent<engine::Text>();
    tab->gameObject()->SetActive(false);
    auto* tabToggle = tab->gameObject()->AddComponent<engine::Toggle>();
    // ChangeSize asks for the height change along with the grey label.
    tab->gameObject()->AddComponent<SetToggleGrey>()->ChangeSize = true;
    tab->gameObject()->SetActive(true);
    // No frame has run since the activation, so the look of the off state must be applied while
    // the object is being enabled and not in a later update.
    EXPECT_EQ(text->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(tab->rect().height, 95.78f);
    tabToggle->SetIsOn(true);
    EXPECT_EQ(text->color(), engine::Color::white);
    EXPECT_FLOAT_EQ(tab->rect().height, 115);

    // NuToggleSet keeps the template's state until the first change, then swaps its nodes.
    RectTransform* swap = Node("Swap");
    GameObject* on = Node("On", {10, 10}, swap)->gameObject();
    GameObject* off = Node("Off", {10, 10}, swap)->gameObject();
    swap->gameObject()->SetActive(false);
    auto* swapToggle = swap->gameObject()->AddComponent<engine::Toggle>();
    auto* set = swap->gameObject()->AddComponent<NuTool::NuToggleSet>();
    // offNode is left empty on purpose, for the check on a missing reference below.
    set->onNode = on;
    swap->gameObject()->SetActive(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    swapToggle->SetIsOn(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());  // an empty reference is skipped
    // Set after the component was enabled and still honoured by the next change, so the nodes are
    // read at each change and not stored at the start.
    set->offNode = off;
    swapToggle->SetIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

TEST_F(Toggles, MissingOrDestroyedTogglesAreLoggedNotFollowed) {
    LogCapture log;
    GameObject* orphan = Node("Orphan")->gameObject();
    orphan->SetActive(false);
    orphan->AddComponent<ToggleDependency>();
    orphan->AddComponent<NuTool::NuToggleSet>();
    orphan->AddComponent<SetToggleGrey>();
    orphan->SetActive(true);
    // The frame lets an error raised on the first update be counted along with those raised on
    // activation.
    Application::Frame(0.016);
    EXPECT_EQ(log.Count(LogLevel::Error, "ToggleDependency on Orphan"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "NuToggleSet on Orphan"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "SetToggleGrey on Orphan"), 1u);

    // The toggle goes first, then the listeners: nothing dangles.
    RectTransform* row = Node("Row");
    auto* toggle = row->gameObject()->AddComponent<engine::Toggle>();
    GameObject* follower = Node("Follower")->gameObject();
    follower->SetActive(false);
    follower->AddComponent<ToggleDependency>()->_Toggle = toggle;
    follower->SetActive(true);
    // The follower still points at this toggle, both in the frame that follows and when it is
    // itself destroyed. There is nothing to compare afterwards; the check is that neither step
    // touches the dead toggle.
    engine::Object::DestroyImmediate(row->gameObject());
    Application::Frame(0.016);
    engine::Object::DestroyImmediate(follower);
    // And the other way round: a listener destroyed before its toggle changes.
    RectTransform* again = Node("Again");
    auto* second = again->gameObject()->AddComponent<engine::Toggle>();
    GameObject* gone = Node("Gone")->gameObject();
    gone->SetActive(false);
    gone->AddComponent<ToggleDependency>()->_Toggle = second;
    gone->SetActive(true);
    engine::Object::DestroyImmediate(gone);
    second->SetIsOn(true);
    // A listener left behind would have been called by SetIsOn on a destroyed component. The count
    // of 0 shows that none remains.
    EXPECT_EQ(second->onValueChanged.listenerCount(), 0u);
}

TEST_F(Toggles, UniformScaleFitsTheSpritesAspect) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "banner";
    // Four times as wide as high, which gives the sizes below: a height of 100 needs a width of
    // 400, and a width of 100 needs a height of 25.
    sprite->size = {200, 50};
    struct Case {
        UniformType type;
        float target;
        Vector2 size;
    };
    const Case cases[] = {
        {UniformType::Height, 100, {400, 100}},
        {UniformType::Width, 100, {100, 25}},
        {static_cast<UniformType>(5), 100, {200, 50}},  // another type keeps the size
    };
    for (const Case& c : cases) {
        // The node starts at 1 by 1, so the 200 by 50 expected for the unknown type can only have
        // come from the sprite. The rect takes the sprite's size first and is scaled after that.
        RectTransform* rect = Node("Banner", {1, 1});
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<engine::Image>()->SetSprite(sprite);
        auto* fit = rect->gameObject()->AddComponent<RectTransformSetUniformScale>();
        fit->tarValue = c.target;
        fit->_UniformType = c.type;
        rect->gameObject()->SetActive(true);
        Application::Frame(0.016);
        EXPECT_EQ(rect->size(), c.size) << static_cast<int>(c.type);
    }
    // A size of 0 keeps the size.
    RectTransform* flat = Node("Flat", {0, 0});
    flat->gameObject()->SetActive(false);
    // This node has no image, so its own 0 by 0 is all there is to scale. The ratio of 50 to a
    // side of 0 is not finite, and the node must be left as it is.
    flat->gameObject()->AddComponent<RectTransformSetUniformScale>()->tarValue = 50;
    flat->gameObject()->SetActive(true);
    Application::Frame(0.016);
    EXPECT_EQ(flat->size(), Vector2(0, 0));
}

TEST_F(Toggles, ChildSwitchesLongTapsPopsAndRocks) {
    RectTransform* panel = Node("Panel");
    for (const char* name : {"A", "B"}) Node(name, {10, 10}, panel);
    auto* all = panel->gameObject()->AddComponent<DisableAllChild>();
    all->DoTask();
    EXPECT_FALSE(panel->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(panel->GetChild(1)->gameObject()->activeSelf());
    all->ReverseTask();
    EXPECT_TRUE(panel->GetChild(1)->gameObject()->activeSelf());

    // The long tap's repeat timer runs only after the start delay and while held.
    RectTransform* item = Node("Item", {200, 100});
    item->gameObject()->AddComponent<engine::Image>();
    auto* tap = item->gameObject()->AddComponent<NuUtil::UI::ItemLongTapLoopDoTask>();
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    Application::Frame(0.05);
    EXPECT_FLOAT_EQ(tap->time, 0.05f);  // pressed in this frame's input, counted in its update
    Run(0.7);
    // About 0.75 s into the press the repeat timer has not moved, so the start delay is not over
    // yet.
    EXPECT_FLOAT_EQ(tap->timer, 0);
    float highest = 0;
    int restarts = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const float before = tap->timer;
        Application::Frame(0.05);
        // The timer only grows within one round, so a fall from one frame to the next marks a
        // restart. The twelve frames cover 0.6 s, enough for at least two restarts with rounds of
        // about 0.2 s even if part of the start delay is still to run.
        if (tap->timer < before) ++restarts;
        highest = std::max(highest, tap->timer);
    }
    EXPECT_GE(restarts, 2);
    // The small margin is for rounding, as the timer is a sum of float steps.
    EXPECT_LE(highest, 0.2f + 1e-4f);
    Input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    Application::Frame(0.05);
    // A time of -1 stands for no press. Release must also clear oneTime, so that the next press
    // starts afresh.
    EXPECT_FLOAT_EQ(tap->time, -1);
    EXPECT_FALSE(tap->oneTime);

    // A pop-in from 0.01 to 1 in 0.25 s, each time the node is enabled.
    RectTransform* pop = Node("Pop");
    pop->gameObject()->AddComponent<RectEnableExpand>();
    // Read before any frame has run: adding the component to an active node must shrink it at
    // once, or it would show at full size first.
    EXPECT_FLOAT_EQ(pop->localScale().x, 0.01f);
    Run(0.3);
    EXPECT_FLOAT_EQ(pop->localScale().x, 1);

    // A rocking badge from its rest to wave_range and back.
    RectTransform* badge = Node("Badge");
    // A starting angle of 40 that the widget must discard, since the swing is measured from 0.
    badge->SetEulerAngles({0, 0, 40});
    badge->gameObject()->AddComponent<TopWidget>();
    Application::Frame(0.75);
    // One way takes 1.5 s, so the badge is halfway to 7 degrees at 0.75 s, at 7 after 1.5 s and
    // back at 0 after 3 s. The tolerance leaves room for the frame steps.
    EXPECT_NEAR(badge->eulerAngles().z, 3.5f, 0.3f);
    Run(0.75);
    EXPECT_NEAR(badge->eulerAngles().z, 7, 0.3f);
    Run(1.5);
    EXPECT_NEAR(badge->eulerAngles().z, 0, 0.3f);

    // Disabled means destroyed.
    GameObject* once = Node("Once")->gameObject();
    once->AddComponent<UI::DisableDestroy>();
    // The Ref turns false once its object is destroyed, which the raw pointer cannot show.
    engine::Ref<GameObject> ref(once);
    once->SetActive(false);
    // The frame gives a destruction that was only queued by the disabling time to be carried out.
    Application::Frame(0.016);
    EXPECT_FALSE(ref);

    UI::TabBtnEvent event;
    std::string heard;
    event.AddListener([&](bool on, std::string name) { heard = (on ? "on " : "off ") + name; });
    // Both arguments must reach the listener together: true becomes "on " and is joined to the
    // name.
    event.Invoke(true, "Shop");
    EXPECT_EQ(heard, "on Shop");
}

}  // namespace
