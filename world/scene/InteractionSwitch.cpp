/*
 * Keeps the hold count, the remembered choice and the switch together in the store, so the class
 * has no state of its own.
 */
#include "world/scene/InteractionSwitch.h"

#include "game/data/DataStorage.h"

bool InteractionSwitch::Hold() {
    UI::DataStorage* storage = UI::DataStorage::Ins();
    if (!storage) return true;
    // Only the step from 0 to 1 copies the switch; a nested hold would read the false set below
    // and lose the player's true.
    if (storage->hudongHolds++ == 0) storage->hudongChoice = storage->isHudongOn;
    storage->isHudongOn = false;
    return storage->hudongChoice;
}

void InteractionSwitch::Release() {
    UI::DataStorage* storage = UI::DataStorage::Ins();
    if (!storage || storage->hudongHolds <= 0) return;
    if (--storage->hudongHolds == 0) storage->isHudongOn = storage->hudongChoice;
}

bool InteractionSwitch::Choice() {
    const UI::DataStorage* storage = UI::DataStorage::Ins();
    if (!storage) return true;
    return storage->hudongHolds > 0 ? storage->hudongChoice : storage->isHudongOn;
}

int InteractionSwitch::Holds() {
    const UI::DataStorage* storage = UI::DataStorage::Ins();
    return storage ? storage->hudongHolds : 0;
}
