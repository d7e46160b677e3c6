/*
 * Makes overlay widgets from resource templates or from two scene templates, parents them to this
 * transform and puts them at the screen place of a world position. Name labels and outing bars are
 * kept in maps by animal id, while place buttons, signs and magical labels are kept in lists, so
 * later calls can move, toggle or destroy them. Other widgets are handed their target once and not
 * tracked here. The overlay also holds the interaction switch while the board is open and serves
 * the camera's hook for clearing signs.
 */
#include "world/scene/UIHUD.h"

#include <exception>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/resources/UResources.h"
#include "game/data/DataStorage.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/AnimalPlayPos.h"
#include "world/animals/AnimalPlayPosButton.h"
#include "world/animals/AnimalPlayCountDownSign.h"
#include "world/animals/AnimalPlaySignBtn.h"
#include "world/animals/AnimalPlayTimeProBar.h"
#include "world/animals/PlayLikabilityGetBtn.h"
#include "world/animals/PlaySignBtn.h"
#include "world/animals/PlayTimeGetBtn.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHooks.h"
#include "world/scene/InteractionSwitch.h"

ENGINE_REGISTER_COMPONENT(UIHUD, "UIHUD");

namespace {

using engine::GameObject;
using engine::Ref;

const engine::Vector3 kSignOffset{0.0f, 4.0f, 0.0f};
const engine::Vector3 kFloaterOffset{0.0f, 1.0f, 0.0f};
constexpr float kFloaterRise = 100.0f;
constexpr float kFloaterSeconds = 2.0f;

// A null target counts as the world origin, so the placing code needs no check of its own.
engine::Vector3 PositionOf(const engine::Component* c) { return c ? c->transform()->position() : engine::Vector3{}; }
engine::Vector3 PositionOf(const GameObject* g) { return g ? g->transform()->position() : engine::Vector3{}; }

engine::Text* TextOf(GameObject* widget) { return widget ? widget->GetComponentInChildren<engine::Text>(true) : nullptr; }

// Without the settings storage the names are shown.
bool NamesShown() {
    const UI::DataStorage* storage = UI::DataStorage::Ins();
    return !storage || storage->isDongwuOn;
}

}  // namespace

// --- making widgets ---

GameObject* UIHUD::MakeWidget(const char* path, bool plainLoad) {
    try {
        // Both loaders give the same kind of template; the flag only picks which one is asked for
        // the path.
        std::shared_ptr<const engine::Template> source = plainLoad
                                                             ? engine::Resources::LoadTemplate(path)
                                                             : Plume::Update::UResources::Load<engine::Template>(path);
        if (GameObject* widget = source ? engine::Instantiate(source, transform()) : nullptr) return widget;
    } catch (const std::exception& error) {
        // A load that throws is logged and ends as null, like a missing template, so callers only
        // have to test the pointer.
        engine::Log::Error(std::string("[UIHUD] ") + path + ": " + error.what());
        return nullptr;
    }
    engine::Log::Error(std::string("[UIHUD] no widget template \"") + path + "\"");
    return nullptr;
}

// Copies a template object already held by a field, where MakeWidget loads one by path. The copy's
// active state is left to the caller.
GameObject* UIHUD::CopyOf(const Ref<GameObject>& source, const char* what) {
    if (!source) {
        engine::Log::Error(std::string("[UIHUD] no ") + what + " template");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(*source, transform());
    // Labels and floaters only show: a tap goes through them to the park or the button below.
    if (copy) {
        // The search includes inactive graphics, because a label can be hidden now and shown
        // later.
        for (engine::Graphic* graphic : copy->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
    }
    return copy;
}

// The world position is projected once; a widget that must keep up with its target has to be
// placed again.
void UIHUD::PlaceAt(GameObject* widget, const engine::Vector3& world) {
    if (widget) widget->transform()->SetPosition(CameraController::ToUIPosition(world));
}

// Entries can already be empty when a widget was destroyed elsewhere; they are skipped, and the
// list still ends empty.
void UIHUD::Clear(std::vector<Ref<GameObject>>& list) {
    for (const auto& widget : list) {
        if (widget) engine::Object::Destroy(widget.get());
    }
    list.clear();
}

// --- name labels ---

void UIHUD::GenAnimalNameText(UI::AnimalInfoMono* animal) {
    // An animal without a record gets no label, as both the id and the name come from the record.
    const UI::OwnAnimalPtr record = animal ? animal->_OwnAnimalInfo : nullptr;
    if (!record) return;
    GameObject* label = CopyOf(nameTemplate, "name label");
    if (!label) return;
    // A second label for an id is made but not registered: the first keeps being moved and toggled.
    animalNameDict.try_emplace(record->unique_id, label);
    label->SetActive(NamesShown());
    if (engine::Text* text = TextOf(label)) text->SetText(record->animal_name);
}

GameObject* UIHUD::GenMagicalAnimalNameText() {
    GameObject* label = CopyOf(nameTemplate, "name label");
    // The list lets the name switch reach this label; its text, place and visibility are not set
    // here.
    if (label) magical_ani_name_list.emplace_back(label);
    return label;
}

void UIHUD::AnimalNameFollow(const engine::Component* animal, int32_t unique_id) {
    auto found = animalNameDict.find(unique_id);
    if (found == animalNameDict.end() || !animal) return;
    // The offset is added in world units before projection, so its size on the screen depends on
    // the camera.
    PlaceAt(found->second.get(), PositionOf(animal) + higher_offset_name);
}

void UIHUD::ModifyAnimalName(int32_t unique_id, const std::string& animal_name) {
    auto found = animalNameDict.find(unique_id);
    if (found == animalNameDict.end()) return;
    if (engine::Text* text = TextOf(found->second.get())) text->SetText(animal_name);
}

void UIHUD::DeleteAnimalName(int32_t unique_id) {
    auto found = animalNameDict.find(unique_id);
    if (found == animalNameDict.end()) return;
    if (found->second) engine::Object::Destroy(found->second.get());
    // Erasing the entry as well lets GenAnimalNameText register a new label for the same id.
    animalNameDict.erase(found);
}

void UIHUD::DisableAnimalName() {
    for (const auto& [id, label] : animalNameDict) {
        if (label) label->SetActive(false);
    }
    for (const auto& label : magical_ani_name_list) {
        if (label) label->SetActive(false);
    }
}

// Shows the labels without asking NamesShown, so the caller decides when the switch is on.
void UIHUD::EnableAnimalName() {
    for (const auto& [id, label] : animalNameDict) {
        if (label) label->SetActive(true);
    }
    for (const auto& label : magical_ani_name_list) {
        if (label) label->SetActive(true);
    }
}

// --- outing widgets ---

void UIHUD::GenAnimalPlayTimeProBar(UI::AnimalInfoMono* animal) {
    if (!animal || !animal->_OwnAnimalInfo) return;
    GameObject* bar = MakeWidget(kPlayTimeProBar, true);
    if (!bar) return;
    animalPlayTopBar.try_emplace(animal->_OwnAnimalInfo->unique_id, bar);
    // The bar isn't placed here: its own component takes over the position once it has the animal.
    if (auto* follow = bar->GetComponent<UI::AnimalPlayTimeProBar>()) follow->StartFollow(animal);
}

void UIHUD::DestroyAnimalPlayTopBar(int32_t unique_id) {
    auto found = animalPlayTopBar.find(unique_id);
    if (found == animalPlayTopBar.end()) return;
    if (found->second) engine::Object::Destroy(found->second.get());
    // With the entry gone, the id can register a new bar on its next outing.
    animalPlayTopBar.erase(found);
}

void UIHUD::GenAnimalPlayTimeGetBtn(GameObject* animal) {
    GameObject* button = MakeWidget(kPlayTimeGetBtn, false);
    if (!button) return;
    // Placing it before the follow starts puts the button over the animal from the beginning, even
    // if its template has no follow component.
    PlaceAt(button, PositionOf(animal) + kSignOffset);
    if (auto* follow = button->GetComponent<UI::PlayTimeGetBtn>()) follow->StartFollow(animal);
}

void UIHUD::GenAnimalPlayLikabilityGetBtn(UI::AnimalInfoMono* animal) {
    if (!animal) return;
    GameObject* button = MakeWidget(kLikabilityGetBtn, false);
    if (!button) return;
    PlaceAt(button, PositionOf(animal) + higher_offset_getIcon);
    if (auto* reward = button->GetComponent<UI::PlayLikabilityGetBtn>()) {
        // The button gets the record, which may be null, before it starts to follow.
        reward->cur_info = animal->_OwnAnimalInfo;
        reward->StartFollowAnimal(animal);
    }
}

void UIHUD::GenAnimalTimerCircle(GameObject* animal) {
    GameObject* circle = MakeWidget(kTimerCircle, false);
    if (!circle) return;
    PlaceAt(circle, PositionOf(animal));
    if (auto* follow = circle->GetComponent<UI::AnimalPlayCountDownSign>()) follow->StartFollow(animal);
}

void UIHUD::ShowAnimalPlayPos(GameObject* playPos, GameObject* animal) {
    GameObject* button = MakeWidget(kPlayPosButton, false);
    if (!button) return;
    PlaceAt(button, PositionOf(playPos));
    // Listed before the component is looked up, so ClearAllAnimalPlayPos also removes a button
    // that lacks one.
    animal_play_pos_list.emplace_back(button);
    if (auto* place = button->GetComponent<UI::AnimalPlayPosButton>()) {
        // A null place, or one without the component, gives the button an empty reference.
        place->AnimalPlayPos = engine::Ref<UI::AnimalPlayPos>(playPos ? playPos->GetComponent<UI::AnimalPlayPos>() : nullptr);
        place->cur_animal = engine::Ref<GameObject>(animal);
    }
}

void UIHUD::ClearAllAnimalPlayPos() { Clear(animal_play_pos_list); }

void UIHUD::GenPlayPlaceSignIcon(GameObject* place) {
    // The limit counts list entries: with 3 listed, a fourth call returns before loading anything.
    // ClearAllLeastPlayPos empties the list and makes room again.
    if (animal_play_pos_list_least.size() >= kMaxPlaySigns) return;
    GameObject* sign = MakeWidget(kPlaySignIcon, false);
    if (!sign) return;
    animal_play_pos_list_least.emplace_back(sign);
    PlaceAt(sign, PositionOf(place));
    if (auto* follow = sign->GetComponent<UI::AnimalPlaySignBtn>()) follow->StartFollowWorldPos(place);
}

void UIHUD::ClearAllLeastPlayPos() { Clear(animal_play_pos_list_least); }

// --- tap and board widgets ---

bool UIHUD::CenterLandActive() {
    const UI::AnimalPlayController* play = UI::AnimalPlayController::Ins();
    // activeInHierarchy also needs every parent of the land to be active, not just the land
    // itself.
    return play && play->centerland && play->centerland->activeInHierarchy();
}

// The land check is made only here; calling GenAnimalPlaySign directly skips it.
void UIHUD::StartGenAnimalPlaySign(UI::AnimalInfoMono* animal) {
    if (CenterLandActive()) GenAnimalPlaySign(animal);
}

void UIHUD::GenAnimalPlaySign(UI::AnimalInfoMono* animal) {
    // The animal's own icon field is the guard against a second sign, which is why it is set as
    // soon as the sign exists.
    if (!animal || animal->_play_enter_icon) return;
    GameObject* sign = MakeWidget(kPlaySignBtn, true);
    if (!sign) return;
    animal->_play_enter_icon = sign;
    PlaceAt(sign, PositionOf(animal) + kSignOffset);
    if (auto* button = sign->GetComponent<UI::PlaySignBtn>()) {
        const UI::GlobalData* data = UI::GlobalData::Ins();
        // The face needs the icon, the global data and the record; without one of them the
        // template's sprite stays, and the countdown starts all the same.
        if (button->faceIcon && data && animal->_OwnAnimalInfo)
            button->faceIcon->SetSprite(data->GetLikabilityEmoji(animal->_OwnAnimalInfo->likability));
        button->StartCountDown(animal);
    }
}

void UIHUD::GenLikabilityAddValueText(float value, const engine::Component* animal) {
    GameObject* floater = CopyOf(floaterTemplate, "floater");
    if (!floater) return;
    floater->SetActive(true);
    engine::Text* text = TextOf(floater);
    if (text) text->SetText(Plume::Localization::StringFormat::Format("+{0}", {value}));
    // Must come before the tween is made, because the rise is measured from the local position
    // this sets: a local y of 40 ends at 140.
    PlaceAt(floater, PositionOf(animal) + kFloaterOffset);
    engine::Transform* t = floater->transform();
    engine::Tweener rise = engine::Tweens::LocalMoveY(t, t->localPosition().y + kFloaterRise, kFloaterSeconds);
    // The tween's end may come after the floater was destroyed some other way, so the callback
    // holds a checked reference, not a raw pointer.
    Ref<GameObject> handle(floater);
    auto done = [handle] {
        if (handle) engine::Object::Destroy(handle.get());
    };
    // The fade and the rise last the same 2 seconds, and just one of them carries the cleanup. A
    // floater without text has no fade, so the rise destroys it.
    if (text) engine::UiTweens::ColorTo(text, engine::Color(1, 1, 1, 0), kFloaterSeconds).OnComplete(done);
    else rise.OnComplete(done);
}

void UIHUD::HideAllChildren() {
    // A repeated call while the board holds the switch does nothing. This keeps one Hold to one
    // Release and keeps is_inter_open at the value from the first call.
    if (boardHolds_) return;
    boardHolds_ = true;
    is_inter_open = InteractionSwitch::Hold();
}

void UIHUD::EnableAllChildren() {
    // Without a hold of its own the overlay releases nothing, so it can't give back a hold taken
    // by other code.
    if (!boardHolds_) return;
    boardHolds_ = false;
    InteractionSwitch::Release();
}

void UIHUD::Awake() {
    Singleton<UIHUD>::Awake();
    // The hook looks up the current instance on each call instead of capturing this one, so it
    // does nothing once the overlay is gone.
    CameraHooks::ClearAllLeastPlayPos = [] {
        if (UIHUD* hud = UIHUD::Ins()) hud->ClearAllLeastPlayPos();
    };
}

void UIHUD::OnDestroy() {
    // Gives the switch back when the overlay ends with the board still open; otherwise the hold
    // would outlive its owner.
    EnableAllChildren();
    Singleton<UIHUD>::OnDestroy();
    // Tested after the base class has run: the hook is removed only if no instance is registered
    // any more, so another live overlay keeps it.
    if (!Ins()) CameraHooks::ClearAllLeastPlayPos = nullptr;
}

void UIHUD::Serialize(engine::Fields& f) {
    f("nameTemplate", nameTemplate);
    f("floaterTemplate", floaterTemplate);
    f("higher_offset_name", higher_offset_name);
    f("higher_offset_getIcon", higher_offset_getIcon);
}
