/*
 * Loads a JSON text, checks that it is an object and passes its fields to the caller's function. A
 * missing text or a wrong document ends the read before that function runs, leaving the caller's
 * data and name untouched.
 */
#include "foundation/ui/sprites/SpriteTableFile.h"

#include <optional>

#include "engine/resources/Fields.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

bool SpriteTableFile::Read(std::string_view path, const std::function<void(engine::Fields&)>& serialize,
                           std::string* name) {
    const std::string where = "sprite table \"" + std::string(path) + "\"";
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(where + " not found");
        return false;
    }
    std::string error;
    std::optional<engine::Value> doc = engine::ParseJson(text->text(), &error);
    if (!doc || !doc->isObject()) {
        engine::Log::Error(where + " is not a JSON object" + (error.empty() ? "" : ": " + error));
        return false;
    }
    // Set before serialize runs, so the callback can already use it.
    if (name) *name = text->name();
    engine::Fields fields = engine::Fields::Reader(*doc);
    serialize(fields);
    // Field errors are logged but do not fail the read, so the caller may hold partly filled data.
    for (const std::string& e : fields.errors()) engine::Log::Error(where + ": " + e);
    return true;
}
