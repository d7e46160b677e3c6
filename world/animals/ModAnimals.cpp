#include "world/animals/ModAnimals.h"

#include <cmath>

namespace UI {

void ModAnimals::Load() {
    powerValue_ = std::make_unique<GameScript::Util::Core::ESFloat>("powerValue", kMaxPower, true);
}

float ModAnimals::PowerValue() const { return powerValue_ ? powerValue_->Value() : kMaxPower; }

void ModAnimals::SetPowerValue(float value) {
    if (std::isnan(value) || value <= 0) value = 0;
    if (value > kMaxPower) value = kMaxPower;
    if (!powerValue_) Load();
    powerValue_->SetValue(value);
}

}  // namespace UI
