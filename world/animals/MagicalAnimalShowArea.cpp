#include "world/animals/MagicalAnimalShowArea.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MagicalAnimalShowArea, "MagicalAnimalShowArea");
