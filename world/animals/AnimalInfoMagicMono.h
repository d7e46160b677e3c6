#pragma once
// Binds a magical animal in the park to its magical record: its name label, kept over it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "world/animals/MagicalAnimalInfo.h"

namespace UI {

class AnimalInfoMagicMono : public engine::Behaviour {
public:
    MagicalAnimalInfo _MagicalAnimalInfo;
    engine::Ref<engine::GameObject> animal_name;
    engine::Ref<engine::Text> animal_name_text;
    engine::Vector3 higher_offset_name{0, 3, 0};

    void SetAnimalNameText(std::string newName);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
