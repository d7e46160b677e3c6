#pragma once
// Shared game functions: the rewarded-video and interstitial wrappers every ad-paid feature goes
// through, the short display of big amounts, percent rounding and chance, and a few shared effects.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/BigInteger.h"

namespace engine {
class GameObject;
class Transform;
class Object;
}  // namespace engine

namespace UI {

class Utils {
public:
    static constexpr const char* ExtraChar[7] = {"aa", "ab", "ac", "ad", "ae", "af", "ag"};
    static constexpr double kVideoWaitLimit = 300.0;

    // "12.34a": one to three digits, a point, two more digits (not rounded) and the suffix of the
    // thousands group. From 103 digits on, a mantissa and exponent: "1.23e102".
    static std::string FormatBigInt(const BigInteger& bigInt);
    // The suffix of thousands group num: "a".."z" (10 is "J"), then "aa".."ag" for 27..33; empty
    // (logged) outside 1..33.
    static std::string GetA_Z(int num);
    // value × 100 rounded to the nearest integer, halves to even.
    static int32_t ToPercent(float value);
    static int32_t ToPercent(double value);
    // True when a uniform integer 0..99 is below value.
    static bool GetRandom(float value);
    // The generator of GetRandom; tests seed it.
    static std::mt19937& Random();
    // Splits on ',' and parses each piece; throws std::invalid_argument for a piece that is no integer.
    static std::vector<int32_t> Str2IntArr(std::string_view str);
    // True when a UI element lies under the pointer.
    static bool IfTouchUI();

    // A rewarded video, or one held ad ticket instead. `asker` is the object that asked: when it is
    // gone by the time the answer comes, the music resumes and no callback runs. finishCb runs at
    // the end of a frame, only when the reward is earned. One video at a time: while one awaits its
    // answer (at most 300 s of real time), another call does nothing.
    static void ShowVideo(const engine::Ref<engine::Object>& asker, std::function<void()> finishCb,
                          std::function<void()> startCb = nullptr);
    // The same for a reward that can refuse (full power, no fishing): `grant` answers whether it paid,
    // and a held ad ticket is spent only when it did.
    static void ShowVideoFor(const engine::Ref<engine::Object>& asker, std::function<bool()> grant,
                             std::function<void()> startCb = nullptr);
    // An interstitial when the pacing allows it.
    static void ShowInter(std::string_view placement, std::function<void()> startCb = nullptr,
                          std::function<void()> finishCb = nullptr);
    // Whether a rewarded video (or a ticket's callback) is awaited now.
    static bool VideoPending();
    // Forgets a pending video; for tests and restarts.
    static void ResetVideoState();

    // Effects, created from their templates.
    static void ShowBrush(engine::Ref<engine::GameObject>& brush, engine::Transform* brushParent);
    static void ShowBrush2(engine::Ref<engine::GameObject>& brush, engine::Transform* brushParent);
    static void ShowUpgrade(engine::Transform* tran);
    static constexpr const char* LoveEffect = "UI/HeartEffect";
    static constexpr const char* CoinEffect = "UI/CoinEffect";
    static constexpr const char* kBrush = "UI/Brush";
    static constexpr const char* kBrush2 = "UI/Brush2";
    static constexpr const char* kUpgrade = "UI/Upgrage";
};

}  // namespace UI
