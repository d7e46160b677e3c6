#pragma once
// A text asset as a serialized field: its resource path in a template ("Tables/Levels"), null for none.
#include <memory>
#include <string>

#include "engine/resources/Asset.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"

template <>
struct engine::FieldCodec<std::shared_ptr<const engine::TextAsset>> {
    static Value Write(const std::shared_ptr<const TextAsset>& value) {
        return value ? Value::String(value->path()) : Value();
    }
    static std::string Read(const Value& value, std::shared_ptr<const TextAsset>& out) {
        if (value.isNull()) {
            out = nullptr;
            return {};
        }
        if (!value.isString()) return "expected the path of a text asset";
        auto asset = Resources::LoadText(value.asString());
        if (!asset) return "no text asset \"" + value.asString() + "\"";
        out = std::move(asset);
        return {};
    }
};
