#pragma once
// A marker component; nothing reads its flag.
#include "engine/core/Behaviour.h"
#include "engine/resources/Fields.h"

class HasPendingSizeChange : public engine::Behaviour {
public:
    bool flag = true;
    void Serialize(engine::Fields& f) override { f("flag", flag); }
};
