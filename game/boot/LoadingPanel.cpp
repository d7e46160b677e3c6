#include "game/boot/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "game/hud/MainBoard.h"

namespace UI {


ENGINE_REGISTER_COMPONENT(LoadingPanel, "LoadingPanel");

void LoadingPanel::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("LoadingPanel.Show: no root dialog stack");
        return;
    }
    root->Cover({kTemplate});
}

void LoadingPanel::Serialize(engine::Fields& f) {
    f("progressImg", progressImg);
    f("startBtn", startBtn);
    f("progressObj", progressObj);
}

void LoadingPanel::Awake() {
    if (startBtn) {
        if (auto* button = startBtn->GetComponent<engine::Button>()) {
            engine::Ref<LoadingPanel> self(this);
            button->onClick.AddListener([self] {
                if (LoadingPanel* panel = self.get()) panel->BtnClick();
            });
        }
    }
}

void LoadingPanel::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    if (startBtn) startBtn->SetActive(false);
    StartRoutine(LoadRoutine(), "load");
}

void LoadingPanel::Update() {
    if (!async_ || isShowBtn_) return;
    const float progress = async_->progress();
    const uint32_t target =
        progress >= 0.9f ? 100u : static_cast<uint32_t>(std::clamp(progress, 0.0f, 1.0f) * 100.0f);
    // One percent a frame: the bar never jumps, however far the load got.
    if (percent_ < target) ++percent_;
    if (progressImg) progressImg->SetFillAmount(static_cast<float>(percent_) / 100.0f);
    if (percent_ >= 100) {
        isShowBtn_ = true;
        if (startBtn) startBtn->SetActive(true);
        if (progressObj) progressObj->SetActive(false);
    }
}

void LoadingPanel::BtnClick() {
    if (isClick_ || !async_) return;
    isClick_ = true;
    async_->SetAllowSceneActivation(true);
}

engine::Routine LoadingPanel::LoadRoutine() {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(kGameScene);
    if (!op) co_return;
    op->SetAllowSceneActivation(false);
    async_ = op;
    // A named awaiter: GCC 12 destroys a lambda temporary of a co_await expression twice, which
    // released the captured share of the operation once too often.
    engine::WaitUntil loaded([op] { return op->isDone(); });
    co_await loaded;

    // Close this panel's own group, whatever has been opened above it meanwhile.
    ModMenu* root = ModMenu::Ins();
    if (!root) co_return;
    if (std::shared_ptr<PlumeUI::UIGroup> own = root->GroupOf(gameObject())) root->Close(own.get(), true);
    MainBoard::Show();
    GameLoading::isDone = true;
    if (LoadingDone.listenerCount() > 0) LoadingDone.Invoke();
}

}  // namespace UI
