#pragma once
// The close-up board of one owned animal. The board comes with the animal interactions; until then
// opening it logs at debug level (and calls the function a test sets).
#include <functional>

#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class InteractiveBoard {
public:
    static void Show(const OwnAnimalPtr& record);
    // Instead of the board; for tests.
    static inline std::function<void(const OwnAnimalPtr&)> ShowForTests;
};

}  // namespace UI
