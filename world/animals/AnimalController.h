#pragma once
// The animals in the park: once the scene has started, one animal per owned record and per
// unlocked magical animal; later the ones bought or granted (after a camera move to where they are
// born). It keeps the registries through which the other screens find an animal's scene object.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Template.h"
#include "foundation/modules/Singleton.h"
#include "game/hud/GiftBox.h"
#include "game/lands/AnimalData.h"
#include "world/animals/AnimalInfoMagicMono.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/MagicalAnimalInfo.h"
#include "world/animals/OwnAnimalInfo.h"

class PartDetail;
class SpawnPoint;

namespace UI {

class AnimalController : public ::Singleton<AnimalController> {
public:
    static constexpr const char* kTemplatePrefix = "Animals/";

    engine::Ref<GiftBox> giftBox;
    engine::Ref<GiftBox> loveBox;
    // The placed owned animals by unique id, the magical ones by animal id. An entry leaves when its
    // animal is destroyed.
    std::map<int32_t, engine::Ref<AnimalInfoMono>> AllAnimalsDict;
    std::map<int32_t, engine::Ref<AnimalInfoMagicMono>> magic_animal_dict;

    engine::Vector3 GiftBoxPos() const;
    engine::Vector3 LoveBoxPos() const;
    // At the end of this frame the box shows itself.
    void ShowGiftBox();
    void ShowLoveBox();

    // Places an owned animal of the kind `data` bound to its record (after the camera's move to its
    // spawn circle and with the birth effect when `fromBuy`). A land, part or template the park
    // does not have is logged and the animal is not placed (the record stays).
    void SpawnAnimal(const AnimalData& data, bool fromBuy, const OwnAnimalPtr& own_animal_info);
    // Places a magical animal on a random unlocked land; none unlocked: not placed (logged).
    void SpawnMagicalAnimal(const MagicalAnimalInfo& animalInfo, bool fromBuy);
    // The template of an animal kind ("Animals/<id>"); null when there is none.
    static std::shared_ptr<const engine::Template> GetAnimalTemplate(int32_t animalId);
    // The placed animal of a unique id; null when none is.
    AnimalInfoMono* GetAnimalEntity(int32_t unique_id) const;
    // Drops the animal's entry when it is the registered one (its object is going).
    void Unregister(const AnimalInfoMono& animal);
    void Unregister(const AnimalInfoMagicMono& animal);

    // Places every owned record (sorted) and then every unlocked magical animal.
    void InitAnimal();

    // Connects the camera's calls into the animals (tap, model height, facing the camera).
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    struct Spot {
        PartDetail* part = nullptr;
        SpawnPoint* circle = nullptr;
        engine::Vector3 position;
    };
    // Where an animal of the area and part is born; no part means it cannot be placed (logged).
    static Spot FindSpot(int area, int partId, const std::string& who);
    // The camera's move and the birth effect for a bought animal, then `place`; at once otherwise.
    static void PlaceAfterMove(const Spot& spot, bool fromBuy, std::function<void()> place);
    engine::Routine InitAtEndOfFrame();
};

}  // namespace UI
