#pragma once
// Shows one node while its toggle is on and another while it is off (either may be empty). The
// nodes keep the state of the template until the toggle first changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace NuTool {

class NuToggleSet : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onNode;
    engine::Ref<engine::GameObject> offNode;
    engine::Ref<engine::Toggle> _toggle;

    void OnValueChange(bool value);
    void Refresh();

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    int listener_ = 0;
};

}  // namespace NuTool
