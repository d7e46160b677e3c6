#pragma once
// Small operations shared by the game's dialogs: a countdown text, a list shuffle, the name check
// against the word filter, and time-limit helpers on the device clock.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

class Tools {
public:
    // "HH:MM:SS" with hours not capped at 24 ("100:00:00"); "00:00:00" below one second.
    static std::string TimeFormat(int64_t seconds);
    // Shuffles in place from the process-wide random source (lists of fewer than two items are
    // left as they are) and returns the list.
    static std::vector<int>& Shuffle(std::vector<int>& data);
    // False, after the toast of the text "baohanweiguizifu", when the word filter masks anything in the name;
    // false, after "mingziguochang", when it is longer than NameLen text units (UTF-16, as the
    // platform counts); true otherwise.
    static bool CheckName(std::string_view inputStr, int NameLen);
    template <class T>
    static bool ArrayContain(const std::vector<T>& array, const T& item) {
        return std::find(array.begin(), array.end(), item) != array.end();
    }
    // deadline minus the seconds from 2020-01-01 00:00 local time to now, at least 0.
    static int64_t TimeLeft(int64_t deadline);
    // The seconds from 2020-01-01 00:00 local time to now, plus max(seconds, 0).
    static int64_t DeadLine(int64_t seconds);

    // Every graphic on an active object at or below root keeps its colour and takes opacity alpha.
    static void SetAlphaLow(engine::GameObject* root, float alpha);
    // Every graphic on an active object at or below root takes the colour.
    static void SetColor(engine::GameObject* root, const engine::Color& colour);

    // The word filter: the text with every listed word masked by "*". The client's word filter sets
    // this once it has loaded its list; while unset, no word is filtered.
    static std::function<std::string(std::string_view text)> FilterWords;
    // Shows a text as a toast. Set by the toast layer; while unset, the text is logged instead.
    static std::function<void(const std::string& text)> ShowTip;

    // Length in UTF-16 code units of a UTF-8 text.
    static size_t TextUnits(std::string_view text);
};
