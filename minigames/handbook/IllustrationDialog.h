#pragma once
// The item handbook: six category tabs over a grid of entries (fruit and vegetables locked until
// land 0's third evolve, insects until land 1's), and the task panel with its open and claimed
// lists, open tasks sorted by progress. While it is open the world camera takes no input; it gets
// it back however the dialog closes.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/TuJianConfig.h"

class SimpleScroller;
class SimpleFitterScroller;

namespace GameClient {
class ClientEvent;
}

namespace UI {

class IllustrationDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/IllustrationDialog";

    engine::Ref<SimpleScroller> simpleScroller;
    engine::Ref<SimpleFitterScroller> taskSimpleScroller;
    engine::Ref<engine::GameObject> pannel1;
    engine::Ref<engine::GameObject> pannel2;
    engine::Ref<engine::GameObject> task;
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Text> TEfin;
    engine::Ref<engine::Text> TEunfin;
    engine::Ref<engine::Text> strInBtnBottom;
    engine::Ref<engine::Text> strInTop;
    engine::Ref<engine::GameObject> redPoint;
    engine::Ref<engine::Text> tip;
    engine::Ref<engine::GameObject> gtip;
    engine::Ref<engine::GameObject> tujian;
    std::array<engine::Ref<engine::GameObject>, 6> redpoints;
    int state = 1;        // 1 the categories, -1 the tasks
    bool flag = true;     // the task list is not filled yet
    bool weiwanc = true;  // the task list shows the open tasks
    int category = 3;     // the tab shown

    static void Show();
    static void SortByProgress(std::vector<TuJianTaskDataPtr>& tasks);

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnToggleClick(int category);
    void ShowRedPoint();
    void AchievementBtnClick();
    void OnTaskToggleClick(int togid);
    void Back();

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;

private:
    void ShowTasks(bool claimed);
    void SetCameraInput(bool on);
    // Stops listening and gives the park its input back, once.
    void Release();
    bool listening_ = false;
    bool closed_ = false;
};

}  // namespace UI
