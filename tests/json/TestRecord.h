#pragma once

#include "json/JToken.h"

namespace Plume::Data::Json::Testing {

// A record that writes itself as {"id": id}.
struct Record : IToJson {
    int32_t id;
    explicit Record(int32_t i) : id(i) {}
    JObjectPtr ToJson() const override {
        JObjectPtr object = JObject::New();
        object->Set("id", id);
        return object;
    }
};

}  // namespace Plume::Data::Json::Testing
