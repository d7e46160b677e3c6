#pragma once
// What a camera draws with: its sky (Skybox) and full-screen passes over its image (ImageEffect,
// applied while enabled, in the order of the camera object's components). State only: the drawers
// read it.
#include "engine/core/Behaviour.h"
#include "engine/resources/Material.h"

namespace engine {

class Skybox : public Behaviour {
public:
    MaterialRef material;
    void Serialize(Fields& f) override { f("material", material); }
};

class ImageEffect : public Behaviour {
public:
    MaterialRef material;
    void Serialize(Fields& f) override { f("material", material); }
};

}  // namespace engine
