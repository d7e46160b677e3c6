#pragma once
// Greys UI graphics and whole buttons out with one shared material, made once from the game's grey
// shader "UI/Default-Grey" (a shader asset in the resources folder).
#include <string>

namespace engine {
class Button;
class Graphic;
}

class GreyEffect {
public:
    static constexpr const char* kShaderName = "UI/Default-Grey";

    // The shared grey material (made on first use).
    static const std::string& UI_Default_Grey_Mat();
    // Looks the shader up and makes the material; the application does it once when it loads.
    // A missing shader is logged; the material is still made, so greying keeps working.
    static void Load();

    // The grey material when `grey`, else `normal` ("" restores the graphic's default material).
    static void SetGreyMaterail(engine::Graphic* graphic, bool grey, const std::string& normal = std::string());
    // Whether the graphic draws with the grey material.
    static bool IsGrey(const engine::Graphic* graphic);
    // Sets the button's interactable flag, greys every image of the button and its children when it
    // is not interactable, and gives them their default material when it is.
    static void SetBtnDisableGrey(engine::Button* button, bool interactable);
};
