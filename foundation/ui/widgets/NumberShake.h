#pragma once
// Rolls a number into the text on its object digit by digit, lowest first: each digit spins
// through 20 random values 0.05 s apart (scaled time) before it settles, so n digits take n seconds.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

class NumberShake : public engine::Behaviour {
public:
    static constexpr int kMaxDigits = 10;

    // The text it writes (found on the object).
    engine::Ref<engine::Text> TNumberShow;
    // The number shown at this moment.
    int64_t ShowInt = 0;

    // Rolls finalNum in as a numCount-digit number (0 to 10 digits), then calls cb (may be empty).
    // Without a text nothing happens and cb is never called.
    void NumberShakeFunction(int numCount, int64_t finalNum, std::function<void()> cb);

    void Awake() override;

private:
    engine::Routine Roll(int numCount, int64_t finalNum, std::function<void()> cb);
    void Show(int64_t value, int numCount);
};
