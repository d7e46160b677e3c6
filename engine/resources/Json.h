#pragma once
// JSON text to a field value tree, through the project's JSON reader (comments allowed).
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Value.h"

namespace engine {

// The value of `text` (an object or an array at the top), or nothing with `error` set.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
