/*
 * Switches graphics between a shared grey material and a normal one, where a material is known by
 * its name. The name is kept in one static string that Load fills, and the other methods reach it
 * through UI_Default_Grey_Mat, which calls Load while it is empty.
 */
#include "foundation/ui/sprites/GreyEffect.h"

#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
std::string& Material() {
    static std::string material;
    return material;
}
}  // namespace

void GreyEffect::Load() {
    if (!engine::Resources::LoadText(kShaderName)) engine::Log::Error("没有找到UI/Default-Grey，你是否移除了它?");
    // The material takes its shader's name.
    Material() = kShaderName;
}

const std::string& GreyEffect::UI_Default_Grey_Mat() {
    if (Material().empty()) Load();
    return Material();
}

void GreyEffect::SetGreyMaterail(engine::Graphic* graphic, bool grey, const std::string& normal) {
    if (!graphic) return;
    graphic->SetMaterial(grey ? UI_Default_Grey_Mat() : normal);
}

bool GreyEffect::IsGrey(const engine::Graphic* graphic) {
    // The empty test comes first, so asking about a graphic without a material name does not
    // trigger Load.
    return graphic && !graphic->material().empty() && graphic->material() == UI_Default_Grey_Mat();
}

void GreyEffect::SetBtnDisableGrey(engine::Button* button, bool interactable) {
    if (!button) return;
    button->SetInteractable(interactable);
    for (engine::Image* image : button->GetComponentsInChildren<engine::Image>()) {
        SetGreyMaterail(image, !interactable);
    }
}
