/*
 * Answers property lookups with a fallback for names not set, and keeps one process-wide table of
 * named materials. Shared fills that table on demand and the field codec goes through it, so two
 * fields that read the same name hold the same object until the table is cleared.
 */
#include "engine/resources/Material.h"

#include "engine/core/Application.h"
#include "engine/resources/Json.h"

namespace engine {

namespace {

// Allocated once and not deleted, so no destructor runs at exit while other static objects may
// still use the table.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& SharedMaterials() {
    static auto* materials = new std::map<std::string, std::shared_ptr<Material>, std::less<>>;
    return *materials;
}

[[maybe_unused]] const int kResetHook = Application::AddResetHook([] { Material::ClearShared(); });

}  // namespace

float Material::GetFloat(std::string_view name) const {
    const auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
    const auto it = colors_.find(std::string(name));
    return it == colors_.end() ? Color::white : it->second;
}

std::string Material::GetTexture(std::string_view name) const {
    const auto it = textures_.find(std::string(name));
    return it == textures_.end() ? std::string() : it->second;
}

std::shared_ptr<Material> Material::Shared(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& materials = SharedMaterials();
    const auto it = materials.find(name);
    if (it != materials.end()) return it->second;
    auto material = std::make_shared<Material>();
    material->sharedName_ = std::string(name);
    materials.emplace(std::string(name), material);
    return material;
}

// Holders keep their materials, but the next Shared call for the same name makes a new object
// distinct from theirs.
void Material::ClearShared() { SharedMaterials().clear(); }

Value FieldCodec<MaterialRef>::Write(const MaterialRef& material) {
    // A material without a shared name is written as null, so its properties do not survive a
    // write and read.
    return material && !material->sharedName().empty() ? Value::String(material->sharedName()) : Value();
}

std::string FieldCodec<MaterialRef>::Read(const Value& value, MaterialRef& out) {
    if (value.isNull()) {
        out = nullptr;
        return {};
    }
    if (!value.isString() || value.asString().empty())
        return std::string("expected a material name, found ") + Value::KindName(value.kind());
    out = Material::Shared(value.asString());
    return {};
}

}  // namespace engine
