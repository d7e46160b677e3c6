#pragma once
// Authoring aid: a field's display name and colour. It only keeps its arguments, for describe dumps.
#include <string>

#include "engine/math/Color.h"
#include "engine/resources/Fields.h"

class RenameAttr : public engine::FieldAttribute {
public:
    explicit RenameAttr(std::string showName, engine::Color color = engine::Color(1, 1, 1, 1))
        : showName(std::move(showName)), color(color) {}
    std::string showName;
    engine::Color color;

    std::string Name() const override { return "RenameAttr"; }
    engine::Value Describe() const override;
};
