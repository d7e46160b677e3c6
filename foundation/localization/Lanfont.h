#pragma once
// Sets its text element's font to `font` when it starts.
#include <string>

#include "engine/core/Behaviour.h"

namespace PlumeLocalization {

class Lanfont : public engine::Behaviour {
public:
    std::string font;

    void Serialize(engine::Fields& f) override;
    void Start() override;
};

}  // namespace PlumeLocalization
