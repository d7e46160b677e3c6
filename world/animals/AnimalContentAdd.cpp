/*
 * Registers the empty marker component under its name; nothing else.
 */
#include "world/animals/AnimalContentAdd.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalContentAdd, "AnimalContentAdd");
