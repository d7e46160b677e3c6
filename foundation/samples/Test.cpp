/*
 * Start lends its fields to func by reference; func replaces array with five zeros and sets count
 * to 3.
 */
#include "foundation/samples/Test.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Test, "Test");

void Test::Start() {
    number = 1;
    text = func(number, array, count);
}

std::string Test::func(int& /*number*/, std::vector<int>& array, int& count) {
    array = std::vector<int>(5);
    count = 3;
    return "sss";
}
