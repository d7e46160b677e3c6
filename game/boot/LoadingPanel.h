#pragma once
// The loading screen: shown once the client has started, it loads the game scene behind a progress
// bar that rises one percent a frame, shows the start button at 100% and lets the scene in on the
// first tap. Then it closes itself, shows the main board, sets IsLoadDone and raises LoadingDone.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "foundation/ui/UIBehaviour.h"
#include "game/data/GameLoading.h"

namespace UI {

class LoadingPanel : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/LoadingPanel";
    static constexpr const char* kGameScene = "Game";

    // Raised once per boot when the game scene is up and the main board shown, to the listeners in
    // the order they subscribed. A listener added later is not called for that boot. The event and
    // the flag live with the game data, whose modules listen before the panel exists.
    static inline engine::UIEvent<>& LoadingDone = GameLoading::Done;
    // Set by the first boot that reaches the game scene; stays set for the life of the process, also
    // across a restart.
    static bool IsLoadDone() { return GameLoading::isDone; }

    // The client's start callback: covers the root stack with the loading panel.
    static void Show();

    // Template parts.
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<engine::GameObject> progressObj;

    // Bound to the start button: the first tap lets the game scene activate.
    void BtnClick();

    uint32_t percent() const { return percent_; }
    bool buttonShown() const { return isShowBtn_; }

    void Awake() override;
    void Update() override;
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Serialize(engine::Fields& f) override;

    // For tests: the flag as a fresh process has it.
    static void ResetLoadDoneForTests() { GameLoading::isDone = false; }

private:
    engine::Routine LoadRoutine();

    std::shared_ptr<engine::AsyncOperation> async_;
    uint32_t percent_ = 0;
    bool isShowBtn_ = false;
    bool isClick_ = false;
};

}  // namespace UI
