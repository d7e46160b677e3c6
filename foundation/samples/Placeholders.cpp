// Registrations of the sample components that have no code of their own.
#include "engine/resources/ComponentRegistry.h"
#include "foundation/samples/HasPendingSizeChange.h"
#include "foundation/samples/ShowLine.h"

ENGINE_REGISTER_COMPONENT(ShowLine, "ShowLine");
ENGINE_REGISTER_COMPONENT(HasPendingSizeChange, "HasPendingSizeChange");
