/*
 * Describes the attribute as an object whose "ws" array keeps the names in their given order.
 */
#include "foundation/attributes/WatchAttr.h"

engine::Value WatchAttr::Describe() const {
    engine::Value out = engine::Value::Object();
    engine::Value names = engine::Value::Array();
    for (const std::string& w : ws) names.Push(engine::Value::String(w));
    out.Set("ws", std::move(names));
    return out;
}
