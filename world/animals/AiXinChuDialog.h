#pragma once
// The love jar's collect dialog: its content as love, or, after a rewarded video, multiplied by a
// number the multiplier dialog reveals. Each collect counts; every second one asks for an
// interstitial.
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class AiXinChuDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/AiXinChuDialog";
    static constexpr const char* kInterPlacement = "AiXinChuBack";
    // The first and every round-th multiplied collect give this multiple.
    static constexpr int32_t kTopMultiple = 20;

    float delayTime = 2.0f;
    engine::Ref<engine::Image> proIm;
    engine::Ref<engine::Transform> propar;
    engine::Ref<engine::Text> Aixin;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> rewardBtn;

    static void Show(float per);
    // The multiple of the n-th multiplied collect (n from 0) for the round r and a uniform u in
    // [0, 1]; the integer draw comes from `pick(lo, hi)`.
    static int32_t ChooseMultiple(int32_t n, int32_t round, float u, int32_t pick(int32_t, int32_t));
    // Counts a collect and asks for the interstitial on every second one.
    static void CountCollect();

    void OnUIShowArgs(float per);
    PLUMEUI_SHOW_ARGS(AiXinChuDialog)
    void OnButtonGetClick();
    void OnButtonDoubleGetClick();
    void OnCloseClick();
    bool acted() const { return acted_; }

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void RefreshAmount();
    // Once paid, or once a video is asked for, the dialog's buttons do nothing more.
    bool acted_ = false;
};

}  // namespace UI
