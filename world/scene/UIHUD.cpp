#include "world/scene/UIHUD.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIHUD, "UIHUD");
