#pragma once
// The main board's ticker of the daily task on offer: its text scrolling as a marquee, its progress,
// and a tap opening the task dialog. Hidden once the day's chain is done.
#include "client/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

class MoveText;

namespace UI {

class TaskInfo;

class TaskTip : public engine::Behaviour, public IEventReceiver {
public:
    engine::Ref<engine::GameObject> unCompleteObj;
    engine::Ref<engine::GameObject> completeObj;
    engine::Ref<engine::Text> taskDes1;
    engine::Ref<engine::Text> taskDes2;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<MoveText> moveText;

    void Fill();
    void TipClick();

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool _isLoad = false;
    const TaskInfo* _info = nullptr;
    GameClient::Delegate<> progressListener_;
    bool listening_ = false;
};

}  // namespace UI
