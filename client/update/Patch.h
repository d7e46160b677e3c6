#pragma once
// One resource patch of the update service: its version, size and the MD5 digest of its file. A
// patch without a digest is a removal: its file is to go.
#include <cstdint>
#include <string>

#include "json/JToken.h"

namespace Plume::Update {

struct Patch {
    int32_t Version = 0;
    float Size = 0;
    std::string MD5;

    bool NeedDelete() const { return MD5.empty(); }

    // Missing members read as 0, 0 and "".
    static Patch FromJson(const Data::Json::JTokenPtr& json) {
        Patch p;
        if (!json || !json->IsObject()) return p;
        p.Version = (*json)["Version"]->OptInt(0);
        p.Size = (*json)["Size"]->OptFloat(0);
        p.MD5 = (*json)["MD5"]->OptString("");
        return p;
    }
    Data::Json::JObjectPtr ToJson() const {
        auto o = Data::Json::JObject::New();
        o->Set("Version", Data::Json::JInt::New(Version));
        o->Set("Size", Data::Json::JFloat::New(Size));
        o->Set("MD5", Data::Json::JString::New(MD5));
        return o;
    }
};

}  // namespace Plume::Update
