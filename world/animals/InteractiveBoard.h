#pragma once
// The close-up board of one owned animal: its likability (face and bar) and the interaction power,
// and the actions stroke, feed, outing, rename and replace. Stroking plays on the board itself: each
// opening of stroke mode costs 10 power and gives at most three gains of 30 likability, one per
// more than 2 s of continuous hold. Every action that spends power goes through one rule and, when
// power is short, through the power dialog.
#include <cstdint>
#include <functional>
#include <string>

#include "client/core/ClientEvent.h"
#include "client/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/events/CallBack.h"
#include "foundation/ui/widgets/AutoBar.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/OwnAnimalInfo.h"
#include "world/animals/PlayInfo.h"
#include "world/animals/PlayPlaceType.h"

namespace UI {

class AnimalAI;
class AnimalInfoMono;

enum class BackType : int { BaseBack = 0, ModifyNameBack = 1, StrokeBack = 2, PlayBack = 3, ThrowBallBack = 4, AnimalFirstPlay = 5 };

class InteractiveBoard : public PlumeUI::SingleUiBehaviour<InteractiveBoard>, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/InteractiveBoard";
    static constexpr float kBarShownY = 65;
    static constexpr float kBarHiddenY = -300;
    static constexpr float kBarMove = 0.25f;
    static constexpr int kStrokeCost = 10;
    static constexpr float kStrokeGain = 30;
    static constexpr int kStrokeGains = 3;
    static constexpr float kStrokeHold = 2.0f;
    // Kinds that can be neither stroked, fed nor sent out.
    static bool NoInteraction(int32_t animalId) { return animalId == 1028 || animalId == 1044; }
    static constexpr const char* kStrokeTipKey = "stroke_guide_pic_1";
    static constexpr const char* kTourTipKey = "tour_guide_pic_";
    static constexpr const char* kFeedTipKey = "ThrowBallBack";

    engine::Ref<engine::GameObject> normalBackBtn;
    engine::Ref<engine::GameObject> rayMask;
    engine::Ref<engine::GameObject> questionBtn;
    engine::Ref<engine::GameObject> replaceBtn;
    engine::Ref<engine::GameObject> timeChanger;
    engine::Ref<engine::Transform> stroke;
    engine::Ref<engine::Transform> bottomBar;
    engine::Ref<AutoBar> strokeBar;
    engine::Ref<engine::ParticleSystem> touchLove;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Image> powerProBar;
    engine::Ref<engine::Image> likabilityEmoji;
    engine::Ref<engine::Image> likabilityBar;
    engine::Ref<engine::Button> playBallBtn;
    engine::Ref<engine::Button> strokeBtn;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Button> modifyNameBtn;

    OwnAnimalPtr cur_info;
    engine::Ref<AnimalAI> cur_aniaml_ai;
    BackType curBackType = BackType::BaseBack;
    bool is_in_stroke_status = false;
    bool is_finger_input = false;
    engine::Vector3 firstTouchPos;
    float timer = 0;
    int strokeNum = 0;

    // Opens the board for a placed, living scene animal of the record (logged otherwise).
    static void Show(const OwnAnimalPtr& record);
    // Instead of the board; for tests.
    static inline std::function<void(const OwnAnimalPtr&)> ShowForTests;
    // The power rule: spends `cost` when there is enough, else the tip or the power dialog.
    static bool ReducePower(int cost);
    // The gain tip: T("GOODSBTN_NICETHROW") followed by the gain as a number.
    static std::string GainText(float gain);
    // The shortage branch of the power rule.
    static void PowerShort();

    AnimalInfoMono* Component() const;
    float CurLikabilityValue() const { return cur_likability_value; }
    void SetCurLikabilityValue(float v);
    void AddCurAnimalLikability(int add) { SetCurLikabilityValue(CurLikabilityValue() + static_cast<float>(add)); }
    void ShowLikabilityInfo(float value);
    void ShowLikabilityAddValueText(float value);

    // Outing steps.
    void AnimalPlayStart(const PlayInfo& playInfo, int placeIndex);
    void AnimalPlayGoToPlace(const engine::Vector3& position, PlayPlaceType placeType);
    void EnterAnimalPlayStatusUI();
    void BackToBaseInteractiveUI();
    void CloseAnimalPlayBall();

    // Buttons.
    void OnStrokeBtnClick();
    void OnStrokeBackBtnClick();
    void OnAnimalPlayBallBtnClick();
    void OnPlayWithAnimalClick();
    void OnModifyNameBtnClick();
    void OnReplaceBtnClick();
    void OnQuestionBtnClick();
    void OnCloseBtnClick();

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnUIResume(bool fromCover) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void MoveBar(bool shown);
    void RefreshPower();
    void StrokeFrame();
    engine::Vector3 HandPlace() const;
    engine::GameObject* AnimalObject() const;

    float cur_likability_value = 0;
    engine::Ref<AnimalInfoMono> component_;
    bool showing_ = false;
    GameClient::Delegate<float, float> powerListener_;
    CallBack<bool> maskListener_;
    GameClient::EventListener playStartListener_;
    GameClient::EventListener playFinishListener_;
    bool playListening_ = false;
};

}  // namespace UI
