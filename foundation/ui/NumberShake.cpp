/*
 * Rolls a number into a text from a routine. NumberShakeFunction starts Roll, which splits the
 * number into digits and redraws random ones through Show while settling one place after another.
 * Digit vectors are held lowest first, and Show reverses them for display.
 */
#include "foundation/ui/NumberShake.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(NumberShake, "NumberShake");

void NumberShake::Awake() { TNumberShow = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>()); }

void NumberShake::NumberShakeFunction(int numCount, int32_t finalNum, std::function<void()> cb) {
    if (!TNumberShow || numCount <= 0) return;
    StartRoutine(Roll(numCount, finalNum, std::move(cb)), "NumberShake");
}

void NumberShake::Show(const std::vector<int>& digits) {
    std::string text;
    int64_t value = 0;
    // Walks from the highest digit down: {3, 2, 1} gives the text "123" and a ShowInt of 123.
    for (size_t i = digits.size(); i-- > 0;) {
        text += static_cast<char>('0' + digits[i]);
        value = value * 10 + digits[i];
    }
    // Ten random digits can exceed int32_t, so the sum is 64-bit and capped: 9999999999 becomes
    // 2147483647.
    ShowInt = value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
    if (TNumberShow) TNumberShow->SetText(text);
}

engine::Routine NumberShake::Roll(int numCount, int32_t finalNum, std::function<void()> cb) {
    // Digits lowest first; a negative number rolls as its magnitude.
    std::vector<int> target(static_cast<size_t>(numCount), 0);
    // Widened before negating, because the magnitude of INT32_MIN does not fit in int32_t.
    int64_t rest = finalNum < 0 ? -static_cast<int64_t>(finalNum) : finalNum;
    // Digits above numCount are cut off: 1234 over three digits gives {4, 3, 2}, shown as 234.
    for (int i = 0; i < numCount; ++i, rest /= 10) target[static_cast<size_t>(i)] = static_cast<int>(rest % 10);
    std::vector<int> shown(static_cast<size_t>(numCount), 0);
    for (int settled = 0; settled < numCount; ++settled) {
        for (int spin = 0; spin < kSpinsPerDigit; ++spin) {
            // Starting at settled leaves the lower places on their final digits.
            for (int i = settled; i < numCount; ++i) shown[static_cast<size_t>(i)] = engine::Random::Default().Range(0, 10);
            Show(shown);
            co_await engine::Wait(kSpinStep);
        }
        shown[static_cast<size_t>(settled)] = target[static_cast<size_t>(settled)];
        Show(shown);
    }
    if (cb) cb();
}
