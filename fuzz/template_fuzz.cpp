// Reads any bytes as a template file (JSON text to a value tree, then the node tree), instantiates
// a template that reads under an active root, so the components registered by every library are
// created with the fields the text gives them and their Awake and OnEnable run, dumps the instance
// and destroys it. Nothing may crash, leak, hang or throw. Each run starts from an empty world, so
// objects a component leaves behind do not pile up between runs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/Log.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Value> doc = ParseJson(text);
    if (!doc) return 0;
    std::shared_ptr<Template> source = Template::FromValue(*doc, "Fuzz/Sample", "Fuzz/Sample.template.json");
    if (!source) return 0;

    Application::Reset();
    GameObject* root = GameObject::Create("FuzzRoot");
    GameObject* made = Instantiate(*source, root->transform());
    if (!made) {
        std::fprintf(stderr, "Instantiate returned null for a template that read\n");
        std::abort();
    }
    if (made->transform()->parent() != root->transform() || made->name() != source->root().name) {
        std::fprintf(stderr, "the instance is not the template's root under the given parent\n");
        std::abort();
    }
    (void)DumpText(*made);
    Object::DestroyImmediate(made);
    Object::DestroyImmediate(root);
    Application::Reset();
    return 0;
}
