#include "world/animals/InteractiveBoard.h"

#include <string>

#include "engine/services/Log.h"

namespace UI {

void InteractiveBoard::Show(const OwnAnimalPtr& record) {
    if (ShowForTests) {
        ShowForTests(record);
        return;
    }
    engine::Log::Debug("Animals: interaction board for animal " + std::to_string(record ? record->unique_id : 0) +
                       " (not built yet)");
}

}  // namespace UI
