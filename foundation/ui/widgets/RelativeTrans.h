#pragma once
// A reference to a related node, for the template; no behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class RelativeTrans : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> relative;

    void Serialize(engine::Fields& f) override;
};
