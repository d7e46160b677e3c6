#pragma once
// Sample data asset: one number, 10000 unless its asset says otherwise.
#include "engine/resources/Fields.h"

struct BaseConfigData {
    int yourData = 10000;
    void Serialize(engine::Fields& f) { f("yourData", yourData); }
};
