#pragma once
// The first-steps panel, a later lesson on its own stack: when the third land is unlocked it walks
// the player to the produce tab and to the close-up board of their first animal. While it is shown
// the offline-income dialog waits.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class TutorialPanel : public PlumeUI::SingleUiBehaviour<TutorialPanel> {
public:
    static constexpr const char* kTemplate = "UI/TutorialPanel";
    // The panel's stages, for tests and the state line.
    enum class Stage { Hidden = 0, PointTab = 1, PointProduce = 2, OpenBoard = 3, Tips = 4, Last = 5 };

    // Overlays the panel on the tutorial stack.
    static void Show();

    engine::Ref<engine::GameObject> finger;
    engine::Ref<engine::GameObject> step_2_tip_down;
    engine::Ref<engine::GameObject> step_2_tip_up;
    engine::Ref<engine::Button> fingerTriggerBtn;
    engine::Ref<engine::Transform> pos_1;
    engine::Ref<engine::Transform> pos_2;
    engine::Ref<engine::Transform> pos_3;
    bool isInLastStep = false;

    Stage stage() const { return stage_; }

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Run();
    engine::Routine Stage4();
    void Stage1();
    void Stage2();
    void Stage3();
    void PlaceFinger(const engine::Ref<engine::Transform>& at);
    void Pulse(bool on);

    Stage stage_ = Stage::Hidden;
    int triggerListener_ = -1;
};

}  // namespace UI
