#pragma once
// What the game data asks of the screens and the features above it: the offline-income and quality
// dialogs of the main screen, whether the tutorial's panel is up, the tutorial's module, and the
// daily sign-in's count of watched videos. The boot connects them when it adds the data modules;
// unconnected (tests of the data alone), no dialog opens, no tutorial runs and no video is counted.
#include <cstdint>
#include <functional>

#include "game/data/QualityGrade.h"

namespace engine {
class GameObject;
}

namespace UI {

struct DataHooks {
    // Opens the income of `away` seconds away (once no other dialog is open).
    static inline std::function<void(int64_t away)> ShowOfflineDialog;
    // The longest absence that pays, in seconds; 0 when none pays.
    static inline std::function<int64_t()> MaxOfflineTime;
    // Offers the player the grade the frame rate suggests.
    static inline std::function<void(QualityGrade suggested)> ShowQualityDialog;
    // Whether the tutorial's panel is shown.
    static inline std::function<bool()> TutorialShown;
    // Adds the tutorial's module to the data root when the tutorial is not done.
    static inline std::function<void(engine::GameObject& root)> AddGuideModule;
    // A rewarded video has finished, completed or not.
    static inline std::function<void()> VideoWatched;

    static int64_t GetMaxOfflineTime() { return MaxOfflineTime ? MaxOfflineTime() : 0; }
    static bool IsTutorialShown() { return TutorialShown && TutorialShown(); }
};

}  // namespace UI
