#pragma once
// Keeps its own object active exactly while a toggle is on. It listens from creation to its
// destruction, so an object it deactivated comes back when the toggle turns on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class ToggleDependency : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> _Toggle;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    int listener_ = 0;
};
