#pragma once
// What the client's modules ask of the game, which sets these answers when it adds its data modules
// at start. Unset (a client without the game), banners stay hidden, no daily reminder is added and
// paid diamonds find nobody to hold them.
#include <cstdint>
#include <functional>
#include <optional>

namespace GameClient {

struct ClientHooks {
    // Whether the tutorial is done: banners wait for its end.
    static inline std::function<bool()> IsGuideDone;
    // The player's push-notification switch; nullopt while no game data exists.
    static inline std::function<std::optional<bool>()> PushOption;
    // Credits paid diamonds to the player; false while no game data exists to hold them.
    static inline std::function<bool(int32_t amount)> CreditDiamonds;

    static bool GuideDone() { return IsGuideDone && IsGuideDone(); }
    static std::optional<bool> GetPushOption() { return PushOption ? PushOption() : std::nullopt; }
};

}  // namespace GameClient
