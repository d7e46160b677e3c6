/*
 * Sorts a part's children by name into land objects, a focus, spawn and target circles and
 * numbered map items, hides them all, and later reveals the land or chosen items. An animated
 * reveal holds the interaction switch, moves the camera, and lets RevealAll run ShowObjByTween for
 * each object; when the last one is done the hold is released. The animation plays on a temporary
 * copy loaded from resources, and the real object is switched on when it ends. Callbacks carry a
 * Ref to the part, because it can be destroyed while a camera move or tween is running.
 */
#include "world/scene/PartDetail.h"

#include <charconv>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "foundation/ui/AudioManager.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/camera/CameraController.h"
#include "world/scene/AreaPart.h"
#include "world/scene/EffectController.h"
#include "world/scene/InteractionSwitch.h"

ENGINE_REGISTER_COMPONENT(PartDetail, "PartDetail");

namespace {

using engine::GameObject;
using engine::Ref;

constexpr const char* kMapRoot = "Map";

// The camera's area moves; without a world camera a reveal goes on at once.
void MoveCameraToPoint(const engine::Vector3& point, std::function<void()> done) {
    if (CameraController* camera = CameraController::Ins()) camera->MoveToArea(point, std::move(done), PartDetail::kRevealFieldOfView);
    else done();
}
void MoveCameraToObjects(const std::vector<Ref<GameObject>>& objects, std::function<void()> done) {
    if (CameraController* camera = CameraController::Ins()) camera->MoveToArea(objects, std::move(done));
    else done();
}

// The shake of the ground rising: the camera object jolts for 4 s and settles.
void ShakeCamera() {
    engine::Transform* target = nullptr;
    if (CameraController* controller = CameraController::Ins()) target = controller->transform();
    else if (engine::Camera* camera = engine::Camera::main()) target = camera->transform();
    if (target) engine::Tweens::ShakePosition(target, 4.0f, 1.5f, 10, 90, true);
}

void PlaySound(const char* path) {
    UI::AudioManager* audio = UI::AudioManager::Ins();
    if (audio && audio->sfxPlayer) audio->sfxPlayer->Play(path);
}

bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

}  // namespace

// Reads the number after the last underscore, or the whole name when there is none: "Tree_12"
// gives 12 and "7" gives 7, while "Tree_" and "Tree_12a" give nothing.
std::optional<int> PartDetail::MapItemNumber(std::string_view name) {
    const size_t underscore = name.rfind('_');
    const std::string_view digits = underscore == std::string_view::npos ? name : name.substr(underscore + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit without reporting an error, so the
    // end must be compared too.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// Walks up from the item, putting each parent's name in front, until it has added the map root, as
// in "Map/Area/Part/Tree_3". An item that is not under the root gives an empty path, which
// ShowObjByTween takes as having no resource.
std::string PartDetail::ResourcePath(const engine::Transform* item) {
    std::string path;
    for (const engine::Transform* t = item; t; t = t->parent()) {
        const std::string& name = t->gameObject()->name();
        path = path.empty() ? name : name + "/" + path;
        if (name == kMapRoot) return path;
    }
    return {};
}

void PartDetail::SetAreaPart(AreaPart* area) {
    // Kept for circles found later as well: ReadChildren gives _areaPart to each circle it reads,
    // so this may be called before or after it.
    _areaPart = area;
    for (const auto& point : _spawnPoints) {
        if (point) point->AreaPart = area;
    }
    for (const auto& point : _animalTargets) {
        if (point) point->AreaPart = area;
    }
}

engine::Transform* PartDetail::FocusTransform() const {
    return PartFocusCenter ? PartFocusCenter->transform() : transform();
}

void PartDetail::Awake() { ReadChildren(); }

void PartDetail::ReadChildren() {
    // Lets ReadChildren run again without listing a child twice.
    auto addOnce = [](std::vector<Ref<GameObject>>& list, GameObject* child) {
        for (const auto& known : list) {
            if (known == child) return;
        }
        list.emplace_back(child);
    };
    auto addCircle = [this](std::vector<Ref<SpawnPoint>>& list, GameObject* child) {
        SpawnPoint* point = child->GetComponent<SpawnPoint>();
        if (!point) return;
        // Set before the search for duplicates, so a circle already listed gets the current area
        // too.
        point->AreaPart = _areaPart;
        for (const auto& known : list) {
            if (known == point) return;
        }
        list.emplace_back(point);
    };
    engine::Transform* own = transform();
    for (size_t i = 0; i < own->childCount(); ++i) {
        GameObject* child = own->GetChild(i)->gameObject();
        const std::string& name = child->name();
        // The first test that matches decides: "LandFocus" is a land object.
        if (Contains(name, "Land")) {
            addOnce(_landObjs, child);
        } else if (Contains(name, "Focus")) {
            PartFocusCenter = child;
        } else if (Contains(name, "Spawn")) {
            addCircle(_spawnPoints, child);
        } else if (Contains(name, "Target")) {
            addCircle(_animalTargets, child);
        } else if (std::optional<int> number = MapItemNumber(name)) {
            // Of two children with the same number, the later one takes the entry.
            _allMapItemsDic[*number] = child;
        } else {
            engine::Log::Error("[PartDetail] " + own->GetPath() + ": the map item \"" + name +
                               "\" has no number after its last \"_\"");
        }
    }
    // A fresh scene shows nothing of a part until its pieces are generated.
    for (size_t i = 0; i < own->childCount(); ++i) own->GetChild(i)->gameObject()->SetActive(false);
}

SpawnPoint* PartDetail::GetSpawnPoint() const {
    std::vector<SpawnPoint*> points;
    for (const auto& point : _spawnPoints) {
        if (SpawnPoint* p = point.get()) points.push_back(p);
    }
    if (points.empty()) {
        // A part without circles borrows those of the area's part 0; the test against this avoids
        // searching part 0 a second time.
        const PartDetail* first = _areaPart ? _areaPart->Part(0) : nullptr;
        if (first && first != this) {
            for (const auto& point : first->_spawnPoints) {
                if (SpawnPoint* p = point.get()) points.push_back(p);
            }
        }
    }
    if (points.empty()) {
        engine::Log::Error("[PartDetail] " + transform()->GetPath() + ": no spawn circle here or in part 0");
        return nullptr;
    }
    return points[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(points.size())))];
}

// holds_ counts the holds this part has open, apart from the shared count in the store, so the
// part gives back exactly its own.
void PartDetail::HoldSwitch() {
    flag = InteractionSwitch::Hold();
    ++holds_;
}

void PartDetail::ReleaseSwitch() {
    // Without this check an extra release would end a hold that belongs to another part or to the
    // board.
    if (holds_ <= 0) return;
    --holds_;
    InteractionSwitch::Release();
}

// A reveal cut short by destruction never reaches its own release, since its callbacks find the
// Ref empty and return. The holds still open are given back here, or the switch would stay off.
void PartDetail::OnDestroy() {
    while (holds_ > 0) ReleaseSwitch();
}

void PartDetail::InActiveMapLands(bool showByTween) {
    if (_isLandActive) return;
    // Set before the animation starts, so a second call during the reveal does nothing.
    _isLandActive = true;
    if (AnimalMoveTargets* targets = AnimalMoveTargets::Ins()) {
        // The animals' targets are registered at once in both modes, without waiting for the
        // animation.
        for (const auto& point : _animalTargets) {
            if (point) targets->AddNewTargetToArea(_areaPart.get(), point.get());
        }
    }
    if (!showByTween) {
        for (const auto& land : _landObjs) {
            if (land) land->SetActive(true);
        }
        return;
    }
    // Only logged: FocusTransform falls back to the part's own transform and the reveal goes on.
    if (!PartFocusCenter) engine::Log::Error("[PartDetail] " + transform()->GetPath() + " has no \"Focus\" child");
    // Taken before the camera leaves and released when the last land object has risen, so the hold
    // covers the whole sequence.
    HoldSwitch();
    const engine::Vector3 focus = FocusTransform()->position();
    if (EffectController* effects = EffectController::Ins()) effects->ShowWaterPopEffect(focus);
    Ref<PartDetail> self(this);
    MoveCameraToPoint(focus, [self] {
        PartDetail* part = self.get();
        if (!part) return;
        ShakeCamera();
        PlaySound(kQuakeSound);
        part->RevealAll(part->_landObjs, true, [self] {
            if (PartDetail* p = self.get()) p->ReleaseSwitch();
        });
    });
}

void PartDetail::InActiveMapItems(const std::vector<int>& numbers, bool showByTween) {
    // Items need their land, so a hidden land is revealed first in the same mode. With animation
    // that reveal takes a hold of its own, and the part can have two open until both have
    // finished.
    if (!_isLandActive) InActiveMapLands(showByTween);
    std::vector<Ref<GameObject>> items;
    for (int number : numbers) {
        auto found = _allMapItemsDic.find(number);
        // An unknown number or a vanished item is logged and passed over; the other items still
        // appear.
        if (found == _allMapItemsDic.end() || !found->second) {
            engine::Log::Error(std::to_string(number) + "not exit");
            continue;
        }
        items.push_back(found->second);
    }
    if (!showByTween) {
        for (const auto& item : items) item->SetActive(true);
        return;
    }
    // Nothing to grow: no camera move, and the switch is left alone.
    if (items.empty()) return;
    HoldSwitch();
    Ref<PartDetail> self(this);
    MoveCameraToObjects(items, [self, items] {
        PartDetail* part = self.get();
        if (!part) return;
        part->RevealAll(items, false, [self] {
            if (PartDetail* p = self.get()) p->ReleaseSwitch();
        });
    });
}

// Calls onAllDone once, after every object has reported. With three objects pending climbs from 1
// to 4 and is brought to 0 by three callbacks and the closing finishOne; with no objects that
// closing call does it alone.
void PartDetail::RevealAll(const std::vector<Ref<GameObject>>& objects, bool isLand, std::function<void()> onAllDone) {
    auto pending = std::make_shared<size_t>(1);  // one for this call, so a reveal done at once waits for the rest
    auto finishOne = [pending, onAllDone] {
        if (--*pending == 0 && onAllDone) onAllDone();
    };
    for (const auto& object : objects) {
        if (!object) continue;
        // Counted before the reveal starts, as ShowObjByTween may call finishOne before it
        // returns.
        ++*pending;
        ShowObjByTween(object.get(), isLand, finishOne);
    }
    finishOne();
}

// Leaves the real item hidden while a copy is animated in its place. Each way out ends in onDone,
// including a missing item or resource, because RevealAll waits for that call before the switch
// can be released.
void PartDetail::ShowObjByTween(GameObject* item, bool isLand, std::function<void()> onDone) {
    if (!item) {
        if (onDone) onDone();
        return;
    }
    Ref<GameObject> real(item);
    auto showReal = [real, onDone] {
        // The item may have been destroyed meanwhile; onDone is still called so that the count
        // reaches zero.
        if (GameObject* object = real.get()) object->SetActive(true);
        if (onDone) onDone();
    };
    const std::string path = ResourcePath(item->transform());
    std::shared_ptr<const engine::Template> source = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    GameObject* copy = source ? engine::Instantiate(source, transform()) : nullptr;
    if (!copy) {
        engine::Log::Warning("[PartDetail] no resource \"" + (path.empty() ? item->name() : path) +
                           "\" to reveal it with; shown at once");
        showReal();
        return;
    }
    // The copy is created under this part, which is also the parent of the item, so the local
    // position carries over unchanged.
    copy->transform()->SetLocalPosition(item->transform()->localPosition());
    copy->SetActive(true);
    Ref<GameObject> copyRef(copy);
    auto finish = [copyRef, showReal] {
        // The copy goes before the real object is switched on, so the two are not left standing in
        // the same place.
        if (copyRef) engine::Object::Destroy(copyRef.get());
        showReal();
    };

    if (isLand) {
        const engine::Vector3 place = copy->transform()->position();
        // The land starts offsetY below its place and rises back to it: with a height of 2 and an
        // offset of 5 it moves from -3 to 2.
        copy->transform()->SetPosition({place.x, place.y - offsetY, place.z});
        engine::Tweens::MoveY(copy->transform(), place.y, kRiseSeconds)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete(finish);
        return;
    }
    engine::Transform* copyTransform = copy->transform();
    // The growth is played on the children, so without any there would be no tween to call finish
    // and the reveal would never end.
    if (copyTransform->childCount() == 0) {
        engine::Log::Warning("[PartDetail] the map item \"" + path + "\" has nothing to grow; shown at once");
        finish();
        return;
    }
    PlaySound(kGrowSound);
    // The tweens share one count, which starts at the full number of children; with four, the
    // fourth completion calls finish.
    auto children = std::make_shared<size_t>(copyTransform->childCount());
    for (size_t i = 0; i < copyTransform->childCount(); ++i) {
        engine::Transform* child = copyTransform->GetChild(i);
        // Read before the child is shrunk to zero, since it is the size the tween grows back to.
        const engine::Vector3 scale = child->localScale();
        child->SetLocalScale(engine::Vector3::zero);
        engine::Tweens::Scale(child, scale, kGrowSeconds).OnComplete([children, finish] {
            if (--*children == 0) finish();
        });
    }
}

// The object lists and numbered items are not saved here; ReadChildren rebuilds them from the
// children's names.
void PartDetail::Serialize(engine::Fields& f) { f("offsetY", offsetY); }
