/*
 * Converts a floating-point amount to a BigInteger once the values with no whole-number form have
 * been replaced, and reports each kind of fault the first time it occurs through flags shared by
 * the whole program.
 */
#include "game/lands/EconomyMath.h"

#include <cmath>
#include <limits>

#include "engine/services/Log.h"

namespace UI {

namespace {
bool loggedInfinity = false;
bool loggedNaN = false;
bool loggedNegative = false;

void LogOnce(bool& logged, const char* message) {
    if (logged) return;
    logged = true;
    engine::Log::Error(message);
}
}  // namespace

BigInteger EconomyMath::ToInteger(double value) {
    if (std::isnan(value)) {
        LogOnce(loggedNaN, "Economy: an amount is not a number; counted as 0");
        return BigInteger();
    }
    // Negative infinity is caught here as well, so the infinity test below meets the positive one
    // alone.
    if (value < 0) {
        LogOnce(loggedNegative, "Economy: a negative amount counted as 0");
        return BigInteger();
    }
    if (std::isinf(value)) {
        LogOnce(loggedInfinity, "Economy: an amount overflowed; kept at the largest finite value");
        value = std::numeric_limits<double>::max();
    }
    return BigInteger::FromDouble(value);
}

void EconomyMath::ResetLogged() {
    loggedInfinity = loggedNaN = loggedNegative = false;
}

}  // namespace UI
