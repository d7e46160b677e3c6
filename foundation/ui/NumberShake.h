#pragma once
// A number that rolls into its text: every unsettled digit shows random values every 0.05 s, and the
// digits settle one a second, the lowest first, the text zero-padded to its digit count.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

class NumberShake : public engine::Behaviour {
public:
    static constexpr int kSpinsPerDigit = 20;
    static constexpr double kSpinStep = 0.05;

    // The text it writes (the one on its own object).
    engine::Ref<engine::Text> TNumberShow;
    // The number shown at this moment.
    int32_t ShowInt = 0;

    // Rolls finalNum into the text as a numCount-digit number, then calls cb (may be empty). Does
    // nothing, and never calls back, without a text.
    void NumberShakeFunction(int numCount, int32_t finalNum, std::function<void()> cb);

    void Awake() override;

private:
    engine::Routine Roll(int numCount, int32_t finalNum, std::function<void()> cb);
    void Show(const std::vector<int>& digits);
};
