#pragma once
// Marks a text field as the name of a resource under `path`. When a template gives the field a value,
// a resource of that name must exist there, else the template's reading logs a warning naming the node
// and the field. The folder constants are those of the resources folder.
#include <string>

#include "engine/resources/Fields.h"

class CheckResourceAttr : public engine::FieldAttribute {
public:
    static constexpr const char* kUIPath = "UI";
    static constexpr const char* kAtlasPath = "Atlas";
    static constexpr const char* kSoundPath = "Sound";
    static constexpr const char* kEffectPath = "Effect";

    explicit CheckResourceAttr(std::string path = {}) : path(std::move(path)) {}

    std::string path;

    std::string Name() const override { return "CheckResourceAttr"; }
    engine::Value Describe() const override;
    std::string CheckRead(const engine::Value& read) const override;
    // Whether the resources folder holds a file of that path, with any extension.
    static bool Exists(const std::string& resourcePath);
};
