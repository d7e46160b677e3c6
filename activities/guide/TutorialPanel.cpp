/*
 * Runs a timed tour of one hand pointer. OnUIShow hides everything and starts Run, which after a
 * short wait enters Stage1; from there each tap on fingerTriggerBtn moves on, first to Stage2 and
 * then to Stage3. Stage3 opens the animal board and hands over to the Stage4 routine, which shows
 * the tips by time alone. Once that sets isInLastStep, Update takes the next press as the end and
 * goes back on the tutorial stack.
 */
#include "activities/guide/TutorialPanel.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/ModTutorial.h"
#include "game/hud/TabContent.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TutorialPanel, "TutorialPanel");

void TutorialPanel::Show() {
    ModTutorial* stack = ModTutorial::Ins();
    if (!stack) {
        engine::Log::Error("TutorialPanel.Show: no tutorial stack");
        return;
    }
    stack->Overlay({kTemplate});
}

void TutorialPanel::Serialize(engine::Fields& f) {
    f("finger", finger);
    f("step_2_tip_down", step_2_tip_down);
    f("step_2_tip_up", step_2_tip_up);
    f("fingerTriggerBtn", fingerTriggerBtn);
    f("pos_1", pos_1);
    f("pos_2", pos_2);
    f("pos_3", pos_3);
}

void TutorialPanel::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::SingleUiBehaviour<TutorialPanel>::OnUIShow(args);
    if (step_2_tip_down) step_2_tip_down->SetActive(false);
    if (step_2_tip_up) step_2_tip_up->SetActive(false);
    if (finger) finger->SetActive(false);
    // Reset on each show, so a press during a new run can't close the panel on a flag left from an
    // earlier one.
    isInLastStep = false;
    stage_ = Stage::Hidden;
    StartRoutine(Run(), "TutorialPanel");
}

engine::Routine TutorialPanel::Run() {
    co_await engine::Wait(0.5);
    Stage1();
}

// Without an anchor the finger is still shown, at the place where it already stands.
void TutorialPanel::PlaceFinger(const engine::Ref<engine::Transform>& at) {
    if (!finger) return;
    finger->SetActive(true);
    if (at) finger->transform()->SetPosition(at->position());
}

void TutorialPanel::Pulse(bool on) {
    if (!finger) return;
    engine::Transform* t = finger->transform();
    // The old tween is killed before the scale is reset; left running, it would overwrite the
    // reset. The new one swings between 1 and 1.15, 0.4 each way, without end, so only another
    // Pulse call here stops it.
    engine::Tweens::Kill(t);
    t->SetLocalScale({1, 1, 1});
    if (on) engine::Tweens::Scale(t, 1.15f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialPanel::Stage1() {
    stage_ = Stage::PointTab;
    PlaceFinger(pos_1);
    Pulse(true);
    if (finger) {
        // Half turns about x and y together equal a half turn about z, so the hand points the
        // opposite way from Stage2, which sets it back to identity.
        if (engine::Transform* hand = finger->transform()->Find("Finger"))
            hand->SetLocalRotation(engine::Quaternion::Euler(180, 180, 0));
    }
    if (TabContent* tabs = TabContent::Ins()) tabs->CloseTab(0.2f);
    if (fingerTriggerBtn) {
        engine::Ref<TutorialPanel> self(this);
        // The button serves two stages in turn. Clearing it first means a tap runs one stage only;
        // otherwise Stage2 would run again beside Stage3.
        fingerTriggerBtn->onClick.RemoveAllListeners();
        triggerListener_ = fingerTriggerBtn->onClick.AddListener([self] {
            if (self) self->Stage2();
        });
    }
}

void TutorialPanel::Stage2() {
    stage_ = Stage::PointProduce;
    PlaceFinger(pos_2);
    if (finger) {
        if (engine::Transform* hand = finger->transform()->Find("Finger")) hand->SetLocalRotation(engine::Quaternion::identity);
    }
    if (TabContent* tabs = TabContent::Ins()) tabs->ProduceClick(true);
    if (fingerTriggerBtn) {
        engine::Ref<TutorialPanel> self(this);
        fingerTriggerBtn->onClick.RemoveAllListeners();
        triggerListener_ = fingerTriggerBtn->onClick.AddListener([self] {
            if (self) self->Stage3();
        });
    }
}

void TutorialPanel::Stage3() {
    stage_ = Stage::OpenBoard;
    if (fingerTriggerBtn) fingerTriggerBtn->onClick.RemoveAllListeners();
    if (finger) finger->SetActive(false);
    ModAnimals* animals = ModAnimals::Ins();
    // With no animal to show, the error is logged and the tour goes on to the tips without a
    // board.
    if (OwnAnimalPtr first = animals ? animals->FirstOne() : nullptr) InteractiveBoard::Show(first);
    else engine::Log::Error("TutorialPanel: no owned animal for the close-up board");
    if (TabContent* tabs = TabContent::Ins()) tabs->CloseTab(0.2f);
    // Run used the same routine name, but it ended as soon as Stage1 returned.
    StartRoutine(Stage4(), "TutorialPanel");
}

// Counted from Stage3, the finger and upper tip appear at 1, the lower tip at 4, and a press can
// close the panel from 8 on.
engine::Routine TutorialPanel::Stage4() {
    co_await engine::Wait(1.0);
    stage_ = Stage::Tips;
    PlaceFinger(pos_3);
    Pulse(false);
    if (step_2_tip_up) step_2_tip_up->SetActive(true);
    co_await engine::Wait(3.0);
    if (step_2_tip_down) step_2_tip_down->SetActive(true);
    co_await engine::Wait(4.0);
    stage_ = Stage::Last;
    isInLastStep = true;
}

void TutorialPanel::Update() {
    if (!isInLastStep || !engine::Input::GetMouseButtonDown(0)) return;
    // Cleared before Back, so a second press while the panel is closing doesn't go back twice.
    isInLastStep = false;
    if (ModTutorial* stack = ModTutorial::Ins()) stack->Back(true);
}

void TutorialPanel::OnDestroy() {
    if (fingerTriggerBtn) fingerTriggerBtn->onClick.RemoveAllListeners();
    PlumeUI::SingleUiBehaviour<TutorialPanel>::OnDestroy();
}

}  // namespace UI
