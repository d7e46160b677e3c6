#pragma once
// The daily task dialog: the task on offer with its progress and reward, the claim button (lit only
// for a complete task of an unfinished chain) and the refresh, free once a day and then by video.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/GameEvent.h"

namespace UI {

class TaskInfo;

class DailyTaskDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/DailyTaskDialog";
    // Claims counted across days; each fifth asks for this interstitial.
    static constexpr const char* kInterPlacement = "DailyTaskBack";

    // Overlays the dim background and the dialog on the root dialog stack.
    static void Show();

    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Image> rewardImg;
    engine::Ref<engine::Image> btnBg;
    engine::Ref<engine::Text> taskDes;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> freeRefreshBtn;
    engine::Ref<engine::GameObject> refreshBtn;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Fill();
    // The claim button.
    void ReceiveReward();
    // The refresh buttons: free, and by video.
    void OnFreeRefresh();
    void OnRefresh();
    void RefreshTask();

    TaskInfo* info() const { return _info; }

    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    // On the last task the refresh is refused with a toast (true).
    bool RefuseOnLastTask();

    TaskInfo* _info = nullptr;
};

}  // namespace UI
