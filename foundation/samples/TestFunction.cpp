/*
 * Calls the static hook ten times in a row, or warns and returns while it is unset, since calling
 * an empty std::function throws.
 */
#include "foundation/samples/TestFunction.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(TestFunction, "TestFunction");

void TestFunction::TujianAddRandom() {
    if (!AddTujianTimesRandom) {
        engine::Log::Warning("TestFunction: no handbook store is connected; nothing is collected");
        return;
    }
    for (int i = 0; i < 10; ++i) AddTujianTimesRandom();
}
