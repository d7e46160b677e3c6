#pragma once
// Authoring aid: the names of the fields to watch. It only keeps its arguments, for describe dumps.
#include <string>
#include <vector>

#include "engine/resources/Fields.h"

class WatchAttr : public engine::FieldAttribute {
public:
    explicit WatchAttr(std::vector<std::string> ws) : ws(std::move(ws)) {}
    std::vector<std::string> ws;

    std::string Name() const override { return "WatchAttr"; }
    engine::Value Describe() const override;
};
