#pragma once
// Authoring aid: show an enum field as flags.
#include <string>

#include "engine/resources/Fields.h"

class EnumFlagAttribute : public engine::FieldAttribute {
public:
    std::string Name() const override { return "EnumFlagAttribute"; }
};
