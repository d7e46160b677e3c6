// Presses routed by hit-testing in draw order, taps by path, input through the frame loop, controls.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"

using namespace engine;

namespace {

// Size and position go in as sizeDelta and anchoredPosition, so they give a plain centred
// rectangle only while the default anchors stay. A test that changes the anchors has to set them
// again.
RectTransform* Node(const char* name, Transform* parent, Vector2 size = {100, 100}, Vector2 position = {0, 0}) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The canvas is a root node, and its name is the first part of the paths given to UIScript.
RectTransform* MakeCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return static_cast<RectTransform*>(go->transform());
}

// A shop screen with a buy button (its label a raycast target too) and a modal layer above it.
struct UiEvents : ::testing::Test {
    // On the 800 by 600 screen, with y pointing up, the shop covers x 100..700, y 100..500, the
    // button x 300..500, y 260..340 and its label x 310..490, y 270..330. The points used in the
    // tests come from these numbers. The modal layer sorts above the shop but starts inactive, so
    // a test that wants it must switch it on.
    void SetUp() override {
        Application::Reset();
        Input::Reset();
        EventSystem::Reset();
        Canvas::SetScreenSize({800, 600});
        RectTransform* ui = MakeCanvas("UI", 0);
        RectTransform* panel = Node("Shop", ui, {600, 400});
        panel->gameObject()->AddComponent<Image>();
        RectTransform* buyRect = Node("Buy", panel, {200, 80});
        buyImage = buyRect->gameObject()->AddComponent<Image>();
        buy = buyRect->gameObject()->AddComponent<Button>();
        // Counts the button's own clicks, so a test can tell a real click from a result that
        // merely reports one.
        buy->onClick.AddListener([this] { ++clicks; });
        Node("Label", buyRect, {180, 60})->gameObject()->AddComponent<Text>()->SetText("Buy");

        modal = MakeCanvas("Modal", 10);
        background = Node("Background", modal)->gameObject();
        static_cast<RectTransform*>(background->transform())->Stretch();
        background->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.5f));
        modal->gameObject()->SetActive(false);
    }
    void TearDown() override {
        Application::Reset();
        Input::Reset();
        EventSystem::Reset();
    }

    Button* buy = nullptr;
    Image* buyImage = nullptr;
    RectTransform* modal = nullptr;
    GameObject* background = nullptr;
    int clicks = 0;
};

TEST_F(UiEvents, TapReachesTheButtonThroughItsLabel) {
    // The label is drawn after the button it sits in, so it is what the ray meets; the click then
    // has to climb to the parent that handles it.
    EXPECT_EQ(EventSystem::Raycast({400, 300}).gameObject->name(), "Label");
    const TapResult r = UIScript::Tap("UI/Shop/Buy");
    EXPECT_TRUE(r.clicked) << r.reason;
    // The target names the node that took the click, not the label that was hit.
    EXPECT_EQ(r.target, "UI/Shop/Buy");
    EXPECT_EQ(clicks, 1);
    // The label's path names a node below the button: the button's click counts.
    EXPECT_TRUE(UIScript::Tap("Buy/Label").clicked);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, TurnedAndScaledNodesAreHitWhereTheyAreDrawn) {
    buy->transform()->SetLocalEulerAngles({0, 0, 90});  // now spans x 360..440, y 200..400
    // The point lies above the unturned button, whose top is y 340, but inside the turned label,
    // which spans x 370..430, y 210..390.
    EXPECT_EQ(EventSystem::Raycast({400, 380}).gameObject->name(), "Label");
    // This point was on the button before the turn.
    EXPECT_EQ(EventSystem::Raycast({480, 300}).gameObject->name(), "Shop");
    buy->transform()->SetLocalEulerAngles({0, 0, 0});
    buy->transform()->SetLocalScale({0.5f, 0.5f, 1});  // spans x 350..450, y 280..320
    // The halved label spans x 355..445, y 285..315, so this point falls in the thin rim where
    // only the button is hit.
    EXPECT_EQ(EventSystem::Raycast({447, 283}).gameObject->name(), "Buy");
    EXPECT_EQ(EventSystem::Raycast({455, 300}).gameObject->name(), "Shop");
    // A zero scale cannot be inverted to bring the point into the node's own space, so the hit
    // test has to treat it as a miss.
    buy->transform()->SetLocalScale({0, 0, 1});  // shrunk to nothing: out of reach
    EXPECT_EQ(EventSystem::Raycast({400, 300}).gameObject->name(), "Shop");
}

TEST_F(UiEvents, ACoveringCanvasTakesThePressUntilItLetsRaysThrough) {
    modal->gameObject()->SetActive(true);
    // Tap goes through the same hit test as a finger would: naming the button does not let it
    // reach past the half-transparent background.
    TapResult r = UIScript::Tap("UI/Shop/Buy");
    EXPECT_FALSE(r.clicked);
    EXPECT_EQ(r.reason, "covered by Modal/Background");
    EXPECT_EQ(clicks, 0);

    // A group that lets rays through, then an image that is no raycast target, uncover it.
    auto* group = modal->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_TRUE(UIScript::Tap("UI/Shop/Buy").clicked);
    // Blocking is switched back on so that the next tap succeeds through the image's own flag
    // alone.
    group->SetBlocksRaycasts(true);
    background->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(UIScript::Tap("UI/Shop/Buy").clicked);
    EXPECT_EQ(clicks, 2);

    // Sorting decides, not creation order: the modal drawn below the shop covers nothing.
    background->GetComponent<Image>()->SetRaycastTarget(true);
    modal->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_TRUE(UIScript::Tap("UI/Shop/Buy").clicked);
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiEvents, ANestedCanvasWithItsOwnSortingDrawsOverItsParentsLaterSiblings) {
    RectTransform* shop = static_cast<RectTransform*>(buy->transform()->parent());
    RectTransform* popup = Node("Popup", shop, {300, 300});
    auto* nested = popup->gameObject()->AddComponent<Canvas>();
    popup->gameObject()->AddComponent<Image>();
    // The popup is 300 by 300 around the same centre and would hide the button if it were drawn
    // later.
    popup->SetAsFirstSibling();  // drawn before the button in hierarchy order
    EXPECT_TRUE(UIScript::Tap("UI/Shop/Buy").clicked);
    // Until this is set the nested canvas keeps its place in the hierarchy, which is why the first
    // tap got through. Now its order 5 is compared with the 0 of the UI canvas, and the popup goes
    // on top of the shop's other children.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(5);
    const TapResult r = UIScript::Tap("UI/Shop/Buy");
    EXPECT_EQ(r.reason, "covered by UI/Shop/Popup");
}

TEST_F(UiEvents, ANonInteractableButtonIsHitButDoesNotReact) {
    buy->SetInteractable(false);
    TapResult r = UIScript::Tap("UI/Shop/Buy");
    EXPECT_FALSE(r.clicked);
    EXPECT_EQ(r.reason, "not interactable");
    // The state shows in the tint, which is kept apart from the image's own colour.
    EXPECT_EQ(buyImage->tint(), buy->colors().disabledColor);

    buy->SetInteractable(true);
    EXPECT_EQ(buyImage->tint(), buy->colors().normalColor);
    auto* group = buy->transform()->parent()->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag is on again, so the refusal and the disabled tint now come from the
    // group on its parent.
    group->SetInteractable(false);
    EXPECT_EQ(UIScript::Tap("UI/Shop/Buy").reason, "not interactable");
    EXPECT_EQ(buyImage->tint(), buy->colors().disabledColor);
    EXPECT_EQ(clicks, 0);
    // A group further down that ignores its parents takes interaction back.
    auto* inner = buy->gameObject()->AddComponent<CanvasGroup>();
    // The inner group is interactable by default, and ignoring its parents stops the search before
    // it reaches the shop's disabled group.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(UIScript::Tap("UI/Shop/Buy").clicked);
}

TEST_F(UiEvents, TapSaysWhyANodeCannotBeTapped) {
    buy->gameObject()->SetActive(false);
    // An inactive node is still found by its path, so this reason differs from the one for a path
    // that names nothing.
    EXPECT_EQ(UIScript::Tap("UI/Shop/Buy").reason, "not active");
    EXPECT_EQ(UIScript::Tap("UI/Shop/Sell").reason, "not found");
    buy->gameObject()->SetActive(true);
    // A tap on the panel lands on the button in its middle, which counts as the panel's.
    EXPECT_EQ(UIScript::Tap("UI/Shop").target, "UI/Shop/Buy");
    // Clipped by a mask, the button is out of reach where it overflows.
    RectTransform* shop = static_cast<RectTransform*>(buy->transform()->parent());
    // The mask clips to the shop, whose top edge is y 500. The button moves to y 490..570, so a
    // strip of it still shows, but Tap aims at the centre, 300 + 230 = 530, and that is clipped
    // away.
    shop->gameObject()->AddComponent<Mask>();
    static_cast<RectTransform*>(buy->transform())->SetAnchoredPosition({0, 230});  // centre above the shop
    EXPECT_EQ(UIScript::Tap("UI/Shop/Buy").reason, "nothing to tap at (400, 530)");
    // The single click is the one made by the tap on the panel.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, TouchesThroughTheFrameLoopClickOnlyWhenReleasedOnTheSameButton) {
    // Both phases are queued before one frame: they must be handled in order and still give a
    // click, while the touch list shows the last phase for that frame.
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    Input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    Application::Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Pressed on the button, released off it: no click.
    Input::InjectTouch(1, TouchPhase::Began, {400, 300});
    Application::Frame(1.0 / 60);
    EXPECT_TRUE(buy->isPointerDown());
    EXPECT_EQ(buy->currentState(), Selectable::State::Pressed);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(1));
    // The point is outside the shop, which ends at x 700 and y 500, so the release finds nothing
    // under it.
    Input::InjectTouch(1, TouchPhase::Ended, {780, 580});
    Application::Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(buy->isPointerDown());
    // An ended touch no longer counts as a pointer, so nothing is over the UI.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(EventSystem::kAnyPointer));
}

// Records the order of the events a node receives.
struct Recorder : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IPointerEnterHandler,
                  IPointerExitHandler {
    std::vector<std::string> events;
    int lastClickCount = 0;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& d) override {
        events.push_back("click");
        // Only the count is copied out, for the test to read after the event is over.
        lastClickCount = d.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

TEST_F(UiEvents, EventsArriveInOrderAndQuickPressesCountAsADoubleClick) {
    auto* rec = buy->gameObject()->AddComponent<Recorder>();
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    Input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    Application::Frame(0.1);
    // Up comes before the click, and the exit comes last because a lifted finger is no longer over
    // anything.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(rec->lastClickCount, 1);
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    Input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    Application::Frame(0.1);
    EXPECT_EQ(rec->lastClickCount, 2);
    // Half a second without input ends the run of quick presses, so the next click counts from 1
    // again. The presses before it were only one 0.1 s frame apart.
    Application::Frame(0.5);
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    Input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    Application::Frame(0.1);
    EXPECT_EQ(rec->lastClickCount, 1);
    EXPECT_EQ(clicks, 3);  // the button itself takes each click alike
    // Script taps are single clicks, even back to back.
    UIScript::Tap("UI/Shop/Buy");
    UIScript::Tap("UI/Shop/Buy");
    // Had the taps been counted like touches, the second would have given 2.
    EXPECT_EQ(rec->lastClickCount, 1);
}

TEST_F(UiEvents, DraggingAScrollAreaMovesItsContentAndCancelsTheClickBelow) {
    RectTransform* shop = static_cast<RectTransform*>(buy->transform()->parent());
    auto* scroll = shop->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Node("Content", shop, {600, 1000});
    // The content hangs from the shop's top edge and spans its width. With stretched anchors
    // sizeDelta.x is added to the parent's width, so the size set by Node has to be replaced: 0
    // gives 600 wide. At 1000 high in a view of 400, it can scroll by 600.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    // Passing false keeps the local values rather than the place on screen; the anchors set below
    // then put the button 100 under the content's top.
    buy->transform()->SetParent(content, false);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    static_cast<RectTransform*>(buy->transform())->SetAnchors({0.5f, 1}, {0.5f, 1});
    static_cast<RectTransform*>(buy->transform())->SetAnchoredPosition({0, -100});
    // The layout has to be up to date before the button's centre is read as the place to press.
    Canvas::ForceUpdateCanvases();
    const Vector2 at = static_cast<RectTransform*>(buy->transform())->worldCenter();
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });

    // The drag begins past the threshold and follows the finger from there.
    Input::InjectTouch(0, TouchPhase::Began, at);
    Application::Frame(1.0 / 60);
    Input::InjectTouch(0, TouchPhase::Moved, at + Vector2(0, 20));
    Application::Frame(1.0 / 60);
    EXPECT_TRUE(scroll->isDragging());
    // The first 20 units only start the drag; the content has not moved, so no change is reported.
    EXPECT_TRUE(seen.empty());
    Input::InjectTouch(0, TouchPhase::Moved, at + Vector2(0, 170));
    Application::Frame(1.0 / 60);
    // Counted from where the drag began: 170 - 20 = 150.
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
    Input::InjectTouch(0, TouchPhase::Ended, at + Vector2(0, 170));
    Application::Frame(1.0 / 60);
    // The finger was pressed on the button, but the drag took the press over.
    EXPECT_EQ(clicks, 0);
    ASSERT_FALSE(seen.empty());
    // The position is 1 at the top and 0 at the bottom, so 150 of 600 gives 0.75. The first report
    // is used because gliding adds more later.
    EXPECT_NEAR(seen.front().y, 1 - 150.0f / 600, 1e-3f);
    EXPECT_GT(content->anchoredPosition().y, 150);  // and glides on after the release

    // Clamped: the content stops at its end however far the finger goes.
    scroll->SetVerticalNormalizedPosition(1);
    Input::InjectTouch(0, TouchPhase::Began, at);
    Input::InjectTouch(0, TouchPhase::Moved, at + Vector2(0, 20));
    Input::InjectTouch(0, TouchPhase::Moved, at + Vector2(0, 5000));
    Input::InjectTouch(0, TouchPhase::Ended, at + Vector2(0, 5000));
    Application::RunSeconds(1);
    // The finger goes 4980 past the start of the drag, but the content stops at 1000 - 400 = 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(UiEvents, ToggleGroupKeepsOneOn) {
    RectTransform* tabs = Node("Tabs", buy->transform()->parent(), {600, 100});
    auto* group = tabs->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at x 200, 400 and 600 on y 300; the middle one lies over the buy
        // button, which these checks do not use.
        RectTransform* t = Node(("Tab" + std::to_string(i)).c_str(), tabs, {100, 100}, {-200.0f + 200 * i, 0});
        t->gameObject()->AddComponent<Image>();
        auto* toggle = t->gameObject()->AddComponent<Toggle>();
        RectTransform* check = Node("Check", t, {20, 20});
        // The check mark is drawn over the middle of its tab, so a tap on the tab meets it first
        // and climbs to the toggle.
        toggle->SetGraphic(check->gameObject()->AddComponent<Image>());
        toggle->SetGroup(group);
        // The index is copied because the loop variable changes; the shared list is captured by
        // reference to record the order across toggles.
        toggle->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Application::Frame(1.0 / 60);  // the group's Start turns the first on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    // Drops what the group's Start reported, leaving only the changes made by the tap.
    changes.clear();
    EXPECT_TRUE(UIScript::Tap("Tab2").clicked);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // The check mark is hidden through its tint's alpha, so its node stays active.
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tint().a, 0);
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->tint().a, 1);

    // Tapping the one that is on leaves it on (and says so).
    changes.clear();
    UIScript::Tap("Tab2");
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"2+"}));

    // With switching off allowed, a tap on the toggle that is on leaves the group with none.
    group->SetAllowSwitchOff(true);
    UIScript::Tap("Tab2");
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle that leaves the group no longer turns the others off.
    toggles[1]->SetIsOn(true);
    // Leaving the group keeps the toggle on, but the group now knows only the other two.
    toggles[1]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(UiEvents, SliderFollowsTheFingerAlongItsArea) {
    RectTransform* sliderRect = Node("Volume", buy->transform()->parent(), {400, 40}, {0, -150});
    sliderRect->gameObject()->AddComponent<Image>();
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = Node("FillArea", sliderRect);
    // The area fills the slider, so both have the same 400 units of width to measure the finger
    // along.
    fillArea->Stretch();
    RectTransform* fill = Node("Fill", fillArea);
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });
    // The slider spans x 200..600 at y 150.
    EventSystem::Press(0, {310, 150});
    EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.75, to the nearest whole number
    EventSystem::Move(0, {560, 150});
    EventSystem::Release(0, {560, 150});
    // (560 - 200) / 400 of 10 is 9.
    EXPECT_FLOAT_EQ(slider->value(), 9);
    EXPECT_FLOAT_EQ(reported, 9);
    // The fill is sized by its anchor within the area, 9 of 10 being 0.9.
    EXPECT_NEAR(fill->anchorMax().x, 0.9f, 1e-5f);
    // A value set from code is held to the range as well.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(UiEvents, InputFieldTakesTypedTextUpToItsLimit) {
    RectTransform* fieldRect = Node("Name", buy->transform()->parent(), {300, 50}, {0, 150});
    fieldRect->gameObject()->AddComponent<Image>();
    auto* field = fieldRect->gameObject()->AddComponent<InputField>();
    auto* label = Node("Text", fieldRect)->gameObject()->AddComponent<Text>();
    // Keeps the text from being hit, so a press lands on the field's own image.
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    EXPECT_TRUE(UIScript::Tap("Shop/Name").clicked);
    EXPECT_TRUE(field->isFocused());
    // The literal is split because a and b are hex digits too and would be read as part of the
    // escape before them.
    Input::InjectText("\xE5\xB0\x8F" "abcdef");
    Application::Frame(1.0 / 60);
    // The limit counts characters, not bytes: one of three bytes and three of one byte make 4.
    EXPECT_EQ(field->text(), "\xE5\xB0\x8F" "abc");
    EXPECT_EQ(label->text(), field->text());
    // Each key gets its own frame, so the deletion is done before Return ends the edit.
    Input::InjectKeyPress(KeyCode::Backspace);
    Application::Frame(1.0 / 60);
    Input::InjectKeyPress(KeyCode::Return);
    Application::Frame(1.0 / 60);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"\xE5\xB0\x8F" "ab"}));

    // The back key ends an edit and restores the text it began with.
    field->ActivateInputField();
    Input::InjectText("zz");
    Application::Frame(1.0 / 60);
    Input::InjectKeyPress(Input::kBackKey);
    Application::Frame(1.0 / 60);
    EXPECT_EQ(field->text(), "\xE5\xB0\x8F" "ab");
    // A press elsewhere ends the edit too.
    field->ActivateInputField();
    UIScript::Tap("UI/Shop/Buy");
    EXPECT_FALSE(field->isFocused());
    // Return, the back key and the press elsewhere each reported one end of edit, the cancelled
    // one included.
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(UiEvents, DumpListsTheShownTreeWithTextsSpritesAndButtons) {
    // The changes give the dump a disabled button and an inactive node to show. The modal canvas
    // itself is switched on, as SetUp leaves it inactive.
    buy->SetInteractable(false);
    modal->gameObject()->SetActive(true);
    background->SetActive(false);
    const std::string dump = UIScript::Dump();
    // The nodes come parent first, one full path to a line. The inactive background is listed by
    // that state alone, without its image.
    EXPECT_EQ(dump,
              "UI\n"
              "UI/Shop image=none\n"
              "UI/Shop/Buy image=none button=disabled\n"
              "UI/Shop/Buy/Label text=\"Buy\"\n"
              "Modal\n"
              "Modal/Background inactive\n");
}

TEST_F(UiEvents, ACopyKeepsTheSerializedFieldsAndPointsAtItsOwnNodes) {
    Canvas::ForceUpdateCanvases();
    GameObject* shop = buy->transform()->parent()->gameObject();
    // The size and the flag are changed from their defaults first, so a copy that merely built
    // fresh components would fail.
    buy->GetComponentInChildren<Text>()->SetFontSize(33);
    buy->SetInteractable(false);
    GameObject* copy = Instantiate(*shop, shop->transform()->parent());
    ASSERT_NE(copy, nullptr);
    auto* copyButton = copy->transform()->Find("Buy")->gameObject()->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_FALSE(copyButton->interactable());
    // The reference must be turned to the copy's own image; one copied as it stood would tint the
    // original button.
    EXPECT_EQ(copyButton->targetGraphic(), copy->transform()->Find("Buy")->gameObject()->GetComponent<Image>());
    EXPECT_EQ(copyButton->GetComponentInChildren<Text>()->fontSize(), 33);
    auto* rt = static_cast<RectTransform*>(copyButton->transform());
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 80));
    // Same parent and same placing, so the copy lies exactly over the original.
    EXPECT_EQ(static_cast<RectTransform*>(copy->transform())->worldRect(),
              static_cast<RectTransform*>(shop->transform())->worldRect());
}

TEST_F(UiEvents, ATemplateBuildsControlsWithTheirFieldsAndReferences) {
    // Colours are written both as hex text and as an array, and the button names its target
    // graphic by node. childForceExpandHeight is off so that the rows keep their preferred heights
    // and do not share out the spare room.
    const char* text = R"({
      "name": "Dialog",
      "rect": {"sizeDelta": [400, 300]},
      "components": [
        {"type": "Image", "fields": {"color": "#202020"}},
        {"type": "VerticalLayoutGroup",
         "fields": {"padding": {"left": 10, "right": 10, "top": 20}, "spacing": 5, "childForceExpandHeight": false}}],
      "children": [
        {"name": "Title", "rect": {},
         "components": [{"type": "LayoutElement", "fields": {"preferredHeight": 50}},
                        {"type": "Text", "fields": {"text": "<color=#FFCC00>Hello</color>", "fontSize": 30, "alignment": 4}}]},
        {"name": "Ok", "rect": {},
         "components": [{"type": "LayoutElement", "fields": {"preferredHeight": 40}},
                        {"type": "Image"},
                        {"type": "Button", "fields": {"targetGraphic": "Ok", "colors": {"pressedColor": [1, 0, 0, 1]}}}]}]
    })";
    std::string error;
    auto doc = ParseJson(text, &error);
    // Stops here with the parser's message if the text is bad, since doc is dereferenced next.
    ASSERT_TRUE(doc) << error;
    auto tmpl = Template::FromValue(*doc, "UI/Dialog", "test");
    ASSERT_TRUE(tmpl);
    // Built under a canvas that is still inactive and switched on afterwards, so the controls must
    // also work when they are activated late.
    GameObject* dialog = Instantiate(*tmpl, modal);
    modal->gameObject()->SetActive(true);
    background->SetActive(false);

    auto* ok = dialog->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
    ASSERT_NE(ok, nullptr);
    // The name in the template was resolved to the Image component on that node.
    EXPECT_EQ(ok->targetGraphic(), ok->GetComponent<Image>());
    EXPECT_EQ(ok->colors().pressedColor, Color::red);
    auto* title = dialog->transform()->Find("Title")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(title->fontSize(), 30);
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(dialog->GetComponent<Image>()->color(), Color::FromBytes(0x20, 0x20, 0x20));

    int okClicks = 0;
    ok->onClick.AddListener([&] { ++okClicks; });
    const TapResult r = UIScript::Tap("Modal/Dialog/Ok");
    EXPECT_TRUE(r.clicked) << r.reason;
    EXPECT_EQ(okClicks, 1);
    // Laid out by the group: below the title, inside the padding.
    const Rect okRect = static_cast<RectTransform*>(ok->transform())->worldRect();
    // The dialog is 300 high around y 300, so its top is 450; padding 20, title 50 and spacing 5
    // leave the button's top at 375.
    EXPECT_NEAR(okRect.yMax(), 450 - 20 - 50 - 5, 1e-3f);
    // The dialog's 400 less 10 of padding on each side.
    EXPECT_NEAR(okRect.width, 380, 1e-3f);
    // The dump gives the text as shown, without its colour tags.
    EXPECT_NE(UIScript::Dump().find("Modal/Dialog/Title text=\"Hello\"\n"), std::string::npos);
}

}  // namespace
