/*
 * Shows a toast through CommonTip and logs the text instead when that throws a std::logic_error.
 */
#include "game/data/GameTip.h"

#include <stdexcept>

#include "engine/services/Log.h"
#include "foundation/ui/CommonTip.h"

namespace UI {

void ShowGameTip(const std::string& text) {
    try {
        CommonTip::Show(text);
    } catch (const std::logic_error&) {
        engine::Log::Info("[Tip] " + text);
    }
}

}  // namespace UI
