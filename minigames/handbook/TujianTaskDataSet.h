#pragma once
// A task's cell in the handbook's task list: its title, reward label, "collected/required" count and
// bar, and a button that claims a complete task (its reward once) or else opens or closes the task's
// content view.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/lists/SimpleCellView.h"
#include "foundation/ui/sprites/ImageSetPro.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/TuJianConfig.h"

namespace UI {

class GenTaskContent;
class IllustrationDialog;

class TujianTaskDataSet : public SimpleCellView, public ::IEventReceiver {
public:
    engine::Ref<engine::Text> ReWardText;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> proText;
    engine::Ref<ImageSetPro> setPro;
    engine::Ref<GenTaskContent> genTask;
    engine::Ref<engine::GameObject> fin;
    engine::Ref<engine::RectTransform> rPro;
    float pro = 0;
    TuJianTaskDataPtr tuJianTaskData;
    engine::Ref<IllustrationDialog> illustrationDialog;
    engine::Ref<engine::Button> getBtn;

    // The progress count of a task: claimed tasks show "n/n".
    static std::string ProgressText(const TuJianTaskData& task);
    // Pays a claimed task's reward (the handbook dialog closes first for a rare animal).
    static void ApplyReward(const TuJianTaskConfig& task, IllustrationDialog* dialog);

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void OnButtonGetClick();
    void SetAlphaLow(float alpha);

    void Awake() override;

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
