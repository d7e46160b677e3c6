#pragma once
// The overlay over the park. It makes the widgets drawn over things of the world and places them
// where the camera sees their target (CameraController::ToUIPosition): the name label of every
// owned and magical animal, the outing progress bar, reward and time-skip buttons, the countdown
// circle of an outing action, the play sign of a tapped animal, the buttons and signs of the play
// places and the floaters of the interaction board; the game core puts its land buttons and bars
// under it too. Widgets other than the name labels follow their targets by themselves.
//
// An owned animal is its scene component (AnimalInfoMono): its record and its play sign.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "foundation/modules/Singleton.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {
class AnimalInfoMono;
}

class UIHUD : public Singleton<UIHUD> {
public:
    // Through the engine's own resource loading.
    static constexpr const char* kPlayTimeProBar = "UI/AnimalPlayTimeProBar";
    static constexpr const char* kPlaySignBtn = "UI/PlaySignBtn";
    // Through the game's resource front (which may take a downloaded patch).
    static constexpr const char* kPlayPosButton = "UI/AnimalPlayPosButton";
    static constexpr const char* kPlaySignIcon = "UI/AnimalPlaySignBtn";
    static constexpr const char* kPlayTimeGetBtn = "UI/PlayTimeGetBtn";
    static constexpr const char* kLikabilityGetBtn = "UI/PlayLikabilityGetBtn";
    static constexpr const char* kTimerCircle = "UI/AnimalPlayCountDownSign";
    // At most this many play-place signs are shown.
    static constexpr size_t kMaxPlaySigns = 3;

    // The name label template (kept hidden) and the likability floater template.
    engine::Ref<engine::GameObject> nameTemplate;
    engine::Ref<engine::GameObject> floaterTemplate;
    // Found by id every frame for every animal; the order is never used.
    std::unordered_map<int32_t, engine::Ref<engine::GameObject>> animalNameDict;
    std::unordered_map<int32_t, engine::Ref<engine::GameObject>> animalPlayTopBar;
    std::vector<engine::Ref<engine::GameObject>> animal_play_pos_list;
    std::vector<engine::Ref<engine::GameObject>> animal_play_pos_list_least;
    std::vector<engine::Ref<engine::GameObject>> magical_ani_name_list;
    engine::Vector3 higher_offset_name{0.0f, 3.0f, 0.0f};
    engine::Vector3 higher_offset_getIcon{0.0f, 4.0f, 0.0f};
    // The interaction switch as it was when the interaction board opened.
    bool is_inter_open = false;

    // --- name labels ---

    // A label with the record's name, registered under its id unless the id has one already,
    // shown only while the animal-name switch is on.
    void GenAnimalNameText(UI::AnimalInfoMono* animal);
    // A label for a magical animal, which names, shows and moves it itself.
    engine::GameObject* GenMagicalAnimalNameText();
    // Puts the id's label over the animal.
    void AnimalNameFollow(const engine::Component* animal, int32_t unique_id);
    void ModifyAnimalName(int32_t unique_id, const std::string& animal_name);
    void DeleteAnimalName(int32_t unique_id);
    // Hide or show every live label, owned and magical (the settings' animal-name switch).
    void DisableAnimalName();
    void EnableAnimalName();

    // --- outing widgets ---

    // The outing progress bar, registered under the animal's id unless it has one already.
    void GenAnimalPlayTimeProBar(UI::AnimalInfoMono* animal);
    // Destroys and forgets the id's bar; nothing when it has none.
    void DestroyAnimalPlayTopBar(int32_t unique_id);
    // The time-skip button, 4 units over the animal.
    void GenAnimalPlayTimeGetBtn(engine::GameObject* animal);
    // The outing-reward button for the animal's record, `higher_offset_getIcon` over it.
    void GenAnimalPlayLikabilityGetBtn(UI::AnimalInfoMono* animal);
    // The countdown circle of an outing action.
    void GenAnimalTimerCircle(engine::GameObject* animal);
    // A play-place button over the place, kept in `animal_play_pos_list`; a tap opens the place's
    // mode dialog for the animal.
    void ShowAnimalPlayPos(engine::GameObject* playPos, engine::GameObject* animal);
    void ClearAllAnimalPlayPos();
    // A play-place sign following the place, unless three are shown.
    void GenPlayPlaceSignIcon(engine::GameObject* place);
    void ClearAllLeastPlayPos();

    // --- tap and board widgets ---

    // The play sign over a tapped animal, only while the outing controller's centre land is active.
    void StartGenAnimalPlaySign(UI::AnimalInfoMono* animal);
    // The play sign, 4 units over the animal, with the face of its likability; nothing when the
    // animal shows one already.
    void GenAnimalPlaySign(UI::AnimalInfoMono* animal);
    // "+value" rising 100 over 2 s from 1 unit over the animal while it fades out.
    void GenLikabilityAddValueText(float value, const engine::Component* animal);
    // The interaction board holds the world's interaction switch off while it is open, and gives
    // back the player's choice when it closes.
    void HideAllChildren();
    void EnableAllChildren();

    static bool CenterLandActive();
    // The camera clears the play-place signs through the overlay.
    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    // A widget from its template under the overlay; null (logged) when it cannot be made.
    engine::GameObject* MakeWidget(const char* path, bool plainLoad);
    engine::GameObject* CopyOf(const engine::Ref<engine::GameObject>& source, const char* what);
    static void PlaceAt(engine::GameObject* widget, const engine::Vector3& world);
    static void Clear(std::vector<engine::Ref<engine::GameObject>>& list);

    bool boardHolds_ = false;
};
