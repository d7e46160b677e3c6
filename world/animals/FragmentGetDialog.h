#pragma once
// The dialog that grants a magical animal's fragments. It comes with the magical animals; until
// then opening it is logged and grants nothing.
#include <string>

#include "engine/services/Log.h"

namespace UI {

enum class FDialogType : int { Sign = 0, Silver = 1, Gold = 2 };

class FragmentGetDialog {
public:
    static void Show(FDialogType type, int giveNum, int animal_id) {
        engine::Log::Info("[FragmentGetDialog] " + std::to_string(giveNum) + " fragments of animal " +
                          std::to_string(animal_id) + " (kind " + std::to_string(static_cast<int>(type)) + ")");
    }
};

}  // namespace UI
