#pragma once
// One part of a map area. Its children say what it holds, by name: land objects ("Land") that rise
// out of the water when the part is unlocked, the camera's focus ("Focus"), spawn circles ("Spawn"),
// wander circles ("Target"), and numbered map items (trees, buildings: the number after the last
// "_") that grow in as the land levels up or evolves. Everything starts hidden; the land module's
// pieces reveal it, at once at start and animated when the player unlocks, upgrades or evolves.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/animals/SpawnPoint.h"

class AreaPart;

class PartDetail : public engine::Behaviour {
public:
    static constexpr float kRiseSeconds = 3.0f;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr int kRevealFieldOfView = 50;
    static constexpr const char* kQuakeSound = "Sound/EarthQuack";
    static constexpr const char* kGrowSound = "Sound/TreeGrow";

    std::map<int, engine::Ref<engine::GameObject>> _allMapItemsDic;
    std::vector<engine::Ref<engine::GameObject>> _landObjs;
    bool _isLandActive = false;
    engine::Ref<engine::GameObject> PartFocusCenter;
    // How far below its place a land object starts rising.
    float offsetY = 6.0f;
    engine::Ref<AreaPart> _areaPart;
    std::vector<engine::Ref<SpawnPoint>> _spawnPoints;
    std::vector<engine::Ref<SpawnPoint>> _animalTargets;
    // The player's interaction switch from before the last animated reveal.
    bool flag = false;

    bool IsUnlock() const { return _isLandActive; }
    // A uniformly random spawn circle; a part without any lends part 0's. Null (logged) when part 0
    // has none either.
    SpawnPoint* GetSpawnPoint() const;
    // Unlocks the part (once): registers its wander circles and shows its land objects, rising with
    // a camera move, a quake and a splash when `showByTween`.
    void InActiveMapLands(bool showByTween);
    // Shows the numbered map items (unlocking the part first when it is locked), growing in after a
    // camera move when `showByTween`. A number without an item is logged and skipped.
    void InActiveMapItems(const std::vector<int>& numbers, bool showByTween);
    // Reveals one object through a temporary copy of its resource ("Map/..." as the scene
    // hierarchy): a land rises, a map item's children grow; then the copy goes and the object shows.
    // An object whose copy cannot be made, or an item without children, shows at once (logged).
    // `onDone` runs once the object shows.
    void ShowObjByTween(engine::GameObject* item, bool isLand, std::function<void()> onDone = {});

    // The number of a map item's name: the integer after the last "_", or the whole name without one.
    static std::optional<int> MapItemNumber(std::string_view name);
    // The names from the ancestor named "Map" down to the object, joined by "/"; empty when no
    // ancestor is named "Map".
    static std::string ResourcePath(const engine::Transform* item);

    // The owning area, also given to the circles already read.
    void SetAreaPart(AreaPart* area);
    // The focus centre's transform; the part's own without one.
    engine::Transform* FocusTransform() const;

    // Reads the children and hides them.
    void Awake() override;
    // A reveal cut short by the part's end gives the interaction switch back.
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void ReadChildren();
    void HoldSwitch();
    void ReleaseSwitch();
    // Reveals each object with the tween; `onAllDone` once every one shows.
    void RevealAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool isLand,
                   std::function<void()> onAllDone);

    int holds_ = 0;
};
