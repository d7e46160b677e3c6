#pragma once
// The outing's mode dialog for a play place: three modes of the "AnimalPlayInfo" table (minutes,
// likability, love, power); starting one spends its power and sends the animal out.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/PlayInfo.h"

namespace UI {

class AnimalPlayPos;

class ChooseAnimalPlayPosDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ChooseAnimalPlayPosDialog";
    static constexpr int kModes = 3;

    engine::Ref<engine::Text> placeName;
    engine::Ref<engine::Image> placeIcon;
    engine::Ref<engine::Text> playTimeText;
    engine::Ref<engine::Text> likabilityText;
    engine::Ref<engine::Text> loveValueText;
    engine::Ref<engine::Text> powerReduceText;
    int cur_choose_index = 0;
    std::vector<PlayInfo> modes;

    static void Show(AnimalPlayPos* place, engine::GameObject* animal);
    // The modes of the table; empty (logged) when it does not read.
    static std::vector<PlayInfo> ReadModes();

    void OnUIShowArgs(AnimalPlayPos* place, engine::GameObject* animal);
    PLUMEUI_SHOW_ARGS(ChooseAnimalPlayPosDialog)
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void OnStartGoToPlayBtnClick();
    void ShowMode();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    engine::Ref<AnimalPlayPos> place_;
    engine::Ref<engine::GameObject> animal_;
    bool started_ = false;
};

}  // namespace UI
