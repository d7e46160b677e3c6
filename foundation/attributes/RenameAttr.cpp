/*
 * Describes the attribute as an object holding its display name and its colour, an array in the
 * order r, g, b, a.
 */
#include "foundation/attributes/RenameAttr.h"

engine::Value RenameAttr::Describe() const {
    engine::Value out = engine::Value::Object();
    out.Set("showName", engine::Value::String(showName));
    engine::Value rgba = engine::Value::Array();
    for (float c : {color.r, color.g, color.b, color.a}) rgba.Push(engine::Value::Single(c));
    out.Set("color", std::move(rgba));
    return out;
}
