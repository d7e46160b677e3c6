#pragma once
// The multiplied collect of the love jar: a four-digit counter rolls to the multiple (x100), the
// amount beside it follows the rolling number, and when it settles the jar is paid times the
// multiple. 4 s later the dialog closes together with the collect dialog under it.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/widgets/NumberShake.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"

namespace UI {

class AiXinChangeDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/AiXinChangeDialog";
    static constexpr double kCloseDelay = 4.0;

    int32_t multiple = 0;
    bool isover = false;
    engine::Ref<engine::Text> finalNum;
    engine::Ref<NumberShake> numberShake;
    engine::Ref<engine::ParticleSystem> ps;

    // Opens the dialog; `under` is the collect dialog's group that closes with it (may be null).
    static void Show(int32_t multiple, std::shared_ptr<PlumeUI::UIGroup> under = nullptr);

    void OnUIShowArgs(int32_t multiple);
    PLUMEUI_SHOW_ARGS(AiXinChangeDialog)
    bool paid() const { return paid_; }

    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    // Pays the jar times the multiple, once.
    void Pay();
    void CloseBoth();

    bool paid_ = false;
    std::weak_ptr<PlumeUI::UIGroup> under_;
};

}  // namespace UI
