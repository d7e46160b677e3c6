#pragma once
// The silver fragment box's button: one fragment of a random magical animal for a held ad ticket
// (no cool-down) or a rewarded video (then a cool-down, which also runs while the button is away).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/modules/ESFloat.h"
#include "foundation/modules/ESLong.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class CycleTimeOpenBtn : public engine::Behaviour, public IEventReceiver {
public:
    float cycle_time = 10;
    engine::Ref<engine::Text> leftTimeText;

    float LeftTime() const;
    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    std::unique_ptr<GameScript::Util::Core::ESFloat> leftTime_;
    std::unique_ptr<GameScript::Util::Core::ESLong> leave_time_record;
};

}  // namespace UI
