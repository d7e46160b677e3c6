#pragma once
// Reads a sprite table asset (a JSON text in the resources folder) into its fields.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Fields;
}

class SpriteTableFile {
public:
    // Runs `serialize` over the asset's fields and logs what could not be read; false (logged) when
    // the asset is missing or not a JSON object. `name` gets the last segment of the path.
    static bool Read(std::string_view path, const std::function<void(engine::Fields&)>& serialize,
                     std::string* name = nullptr);
};
