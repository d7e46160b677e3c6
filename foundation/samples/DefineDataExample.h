/*
 * Holds three path strings under "Audio/" as compile-time constants, usable without an instance.
 */
#pragma once
// Sample of resource-path constants.
class DefineDataExample {
public:
    static constexpr const char* Boost = "Audio/Boost";
    static constexpr const char* Click = "Audio/Click";
    static constexpr const char* Coin = "Audio/Coin";
};
