#include "foundation/samples/TestFunction.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(TestFunction, "TestFunction");

void TestFunction::TujianAddRandom() {
    if (!AddTujianTimesRandom) {
        engine::Log::Warning("TestFunction: the handbook's store is not built yet; nothing is collected");
        return;
    }
    for (int i = 0; i < 10; ++i) AddTujianTimesRandom();
}
