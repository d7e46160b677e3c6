#pragma once
// A material: a shader's name and the values of its properties (floats, colours, textures by
// name). State only: what reads it (the drawers, the tests) interprets it. Objects that share one
// material hold the same shared pointer, so a change shows on all of them; Shared(name) hands out
// the park's shared materials by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/resources/Fields.h"

namespace engine {

class Material {
public:
    explicit Material(std::string shaderName = "Standard") : shader_(std::move(shaderName)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string name) { shader_ = std::move(name); }
    // Every shader name is supported here.
    static bool IsShaderSupported(std::string_view name) { return !name.empty(); }

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    // 0 for a property never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.count(std::string(name)) > 0; }
    void SetColor(std::string_view name, const Color& value) { colors_[std::string(name)] = value; }
    // White for a property never set.
    Color GetColor(std::string_view name) const;
    // Textures by resource name; empty for none.
    void SetTexture(std::string_view name, std::string texture) { textures_[std::string(name)] = std::move(texture); }
    std::string GetTexture(std::string_view name) const;

    // The main colour ("_Color") and texture ("_MainTex").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::string mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }

    // The name it is shared under; empty for a material of its own.
    const std::string& sharedName() const { return sharedName_; }
    // The shared material of that name, made on first use; null for an empty name.
    static std::shared_ptr<Material> Shared(std::string_view name);
    // Forgets the shared materials; for tests.
    static void ClearShared();

private:
    std::string sharedName_;
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

// In a template, a shared material by its name ("GrassMat"), or null.
template <>
struct FieldCodec<MaterialRef> {
    static Value Write(const MaterialRef& material);
    static std::string Read(const Value& value, MaterialRef& out);
};

}  // namespace engine
