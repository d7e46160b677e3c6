#pragma once
// The one way the economy turns its double and float results into whole amounts: truncated toward
// zero straight into an arbitrary-precision integer (late payouts pass 2^63, so never through 64
// bits). A positive infinity saturates at the largest finite double and NaN or a negative amount
// gives 0; each of these is logged once per run, so a runaway formula cannot flood the log.
#include "game/data/BigInteger.h"

namespace UI {

struct EconomyMath {
    static BigInteger ToInteger(double value);
    // Forgets which faults were logged; for tests.
    static void ResetLogged();
};

}  // namespace UI
