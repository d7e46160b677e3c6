#pragma once
// Inspector aid: sets its materials on the particle renderer of its object once its template fields
// are read.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class MulMatParticle : public engine::Behaviour {
public:
    std::vector<std::string> mats;

    void Awake() override { Apply(); }
    void Serialize(engine::Fields& f) override;

private:
    void Apply();
};
