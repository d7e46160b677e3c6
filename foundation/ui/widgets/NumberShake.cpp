/*
 * Builds the final number up from its lowest digit in a coroutine, showing settled digits plus a
 * random one at the current place. A new call stops the roll in progress, whose callback then
 * never runs.
 */
#include "foundation/ui/widgets/NumberShake.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(NumberShake, "NumberShake");

void NumberShake::Awake() { TNumberShow = gameObject()->GetComponent<engine::Text>(); }

void NumberShake::NumberShakeFunction(int numCount, int64_t finalNum, std::function<void()> cb) {
    if (!TNumberShow) TNumberShow = gameObject()->GetComponent<engine::Text>();
    if (!TNumberShow) return;
    StopRoutine("roll");
    StartRoutine(Roll(std::clamp(numCount, 0, kMaxDigits), finalNum, std::move(cb)), "roll");
}

// For finalNum 305 and three digits, `settled` goes 5, 5, 305 and the text settles on 005, 005,
// 305. Digits above numCount are dropped: 1234 with two digits ends as 34. With numCount 0 the
// text stays untouched and cb runs at once.
engine::Routine NumberShake::Roll(int numCount, int64_t finalNum, std::function<void()> cb) {
    // In 64 bits: ten digits pass the int range.
    int64_t settled = 0;
    int64_t place = 1;
    for (int r = 0; r < numCount; ++r) {
        for (int spin = 0; spin < 20; ++spin) {
            Show(settled + place * engine::Random::Default().Range(0, 10), numCount);
            co_await engine::Wait(0.05);
        }
        settled += place * ((finalNum / place) % 10);
        Show(settled, numCount);
        place *= 10;
    }
    if (cb) cb();
}

void NumberShake::Show(int64_t value, int numCount) {
    ShowInt = value;
    engine::Text* text = TNumberShow.get();
    if (!text) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*" PRId64, numCount, value);
    text->SetText(buffer);
}
