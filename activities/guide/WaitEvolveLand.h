#pragma once
// The tutorial's evolve hint. A scene singleton that exists only while the tutorial shows it, so
// until the tutorial comes it never exists and every caller skips it.
#include "foundation/modules/Singleton.h"

namespace UI::Guide {

class WaitEvolveLand : public ::Singleton<WaitEvolveLand> {
public:
    bool _isOpenTab = false;
    bool LoveBoxGuide = false;

    void SwitchTip(bool openTab) { _isOpenTab = openTab; }
    void HideTip(bool switchState) {
        if (switchState) _isOpenTab = !_isOpenTab;
    }
    void ShowTipWhenEvolve() {}
};

}  // namespace UI::Guide
