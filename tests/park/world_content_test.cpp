// The shipped park world: the map holds every map item the land pieces name, with something to grow
// in, and the spawn and wander circles the animals need; every animal kind has its template, sound
// and collider on the animal layer; the effects remove themselves; the overlay's widgets and the
// focus marker load. Read from the shipped resources, the way the game reads them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/WorldShapes.h"
#include "engine/services/Log.h"
#include "engine/world/Camera.h"
#include "game/lands/LandMod.h"
#include "game/lands/LandProgress.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/camera/CameraController.h"
#include "world/scene/EffectController.h"
#include "world/scene/MapController.h"
#include "world/scene/UIHUD.h"

namespace {

using engine::TemplateComponent;
using engine::TemplateNode;
using engine::Value;

// Returns an empty array after recording a failure, so a caller's loop simply does nothing.
// ADD_FAILURE and EXPECT are used because the fatal ASSERT macros cannot stand in a function that
// returns a value.
Value Table(const char* name) {
    auto text = engine::Resources::LoadText(name);
    if (!text) {
        ADD_FAILURE() << "no table " << name;
        return Value::Array();
    }
    std::string error;
    std::optional<Value> value = engine::ParseJson(text->text(), &error);
    EXPECT_TRUE(value && value->isArray()) << name << ": " << error;
    // Text that parses but is no array, such as a single object, is treated like broken text.
    return value && value->isArray() ? *value : Value::Array();
}

// Searches the template's data directly, with no object created. The first component of the type
// wins, and the pointer is valid only as long as the template it points into.
const TemplateComponent* Component(const TemplateNode& node, std::string_view type) {
    for (const TemplateComponent& c : node.components) {
        if (c.type == type) return &c;
    }
    return nullptr;
}

// Null means either that the component is missing or that it lacks the field; callers that care
// which ask Component first.
const Value* Field(const TemplateNode& node, std::string_view type, std::string_view field) {
    const TemplateComponent* c = Component(node, type);
    return c ? c->fields.Find(field) : nullptr;
}

// The node at a reference path below the root ("" is the root).
const TemplateNode* At(const TemplateNode& root, const std::string& path) {
    // Takes one path segment per turn. For "A/B" the first turn finds child "A" and moves start to
    // 2, the second finds "B" and moves start to the end. An empty path never enters the loop and
    // gives the root.
    const TemplateNode* node = &root;
    size_t start = 0;
    while (node && start < path.size()) {
        size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const TemplateNode* next = nullptr;
        // The first child of that name wins, so a second sibling with the same name cannot be
        // reached by path.
        for (const TemplateNode& child : node->children) {
            if (child.name == name) {
                next = &child;
                break;
            }
        }
        // Null when no child matched, which ends the loop and becomes the result.
        node = next;
        // After the last segment start is set to the full length, because adding 1 to npos would
        // wrap to 0 and begin again.
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

// A map part's children as the map reads them: by the first of "Land", "Focus", "Spawn" and
// "Target" in the name, else a map item numbered by what follows the last "_".
struct PartContent {
    // The pointers lead into the template that was read, so a PartContent must not outlive it.
    std::vector<const TemplateNode*> lands, spawns, targets;
    int focusCount = 0;
    std::map<int, const TemplateNode*> items;
    // Names that yield no number are kept for the failure message and not dropped silently.
    std::vector<std::string> badItemNames;
};

// The order of the tests decides: a name that contains both "Land" and "Target" is a land. What
// matches none of the four words must be a numbered item.
PartContent ReadPart(const TemplateNode& part) {
    PartContent out;
    for (const TemplateNode& child : part.children) {
        const std::string& n = child.name;
        if (n.find("Land") != std::string::npos) {
            out.lands.push_back(&child);
        } else if (n.find("Focus") != std::string::npos) {
            ++out.focusCount;
        } else if (n.find("Spawn") != std::string::npos) {
            // A child with the right name but no SpawnPoint is left out, so it shows up later as a
            // missing circle.
            if (Component(child, "SpawnPoint")) out.spawns.push_back(&child);
        } else if (n.find("Target") != std::string::npos) {
            if (Component(child, "SpawnPoint")) out.targets.push_back(&child);
        } else {
            // "Tree_12" gives "12". Without an underscore the whole name has to be the number.
            const size_t underscore = n.rfind('_');
            const std::string digits = underscore == std::string::npos ? n : n.substr(underscore + 1);
            // A name that ends in "_" leaves nothing after it. Testing for plain digits first
            // keeps std::stoi from throwing on text.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
                out.badItemNames.push_back(n);
            } else {
                // If two children carry the same number, the later one replaces the earlier in
                // this map.
                out.items[std::stoi(digits)] = &child;
            }
        }
    }
    return out;
}

// The shipped map: area number -> its parts, in order.
class ShippedMap : public ::testing::Test {
protected:
    // Follows the references from the map's root to its areas and from each area to its parts,
    // stopping at the first broken one. The tests can then rely on each stored pointer being set.
    void SetUp() override {
        map_ = engine::Resources::LoadTemplate("Map");
        ASSERT_TRUE(map_) << "no template \"Map\"";
        const Value* areas = Field(map_->root(), "MapController", "_Areas");
        ASSERT_TRUE(areas && areas->isArray()) << "the map has no MapController with _Areas";
        for (const Value& ref : areas->items()) {
            // References are paths below the map's root; one that is not a string is treated like
            // a missing node.
            const TemplateNode* area = ref.isString() ? At(map_->root(), ref.asString()) : nullptr;
            ASSERT_TRUE(area) << "_Areas names a missing node " << ref.ToText();
            const Value* id = Field(*area, "AreaPart", "Area");
            const Value* details = Field(*area, "AreaPart", "Details");
            ASSERT_TRUE(id && id->isInt() && details && details->isArray()) << area->path << ": no AreaPart";
            // A repeated number would add its parts to the first area's list and shift what a part
            // index means.
            ASSERT_FALSE(parts_.count(static_cast<int>(id->asInt()))) << "area " << id->asInt() << " twice";
            std::vector<const TemplateNode*>& parts = parts_[static_cast<int>(id->asInt())];
            for (const Value& partRef : details->items()) {
                const TemplateNode* part = partRef.isString() ? At(map_->root(), partRef.asString()) : nullptr;
                ASSERT_TRUE(part && Component(*part, "PartDetail")) << area->path << ": Details names " << partRef.ToText();
                // The position in Details is the part's index, the number the tables call PartID.
                parts.push_back(part);
            }
            areaNodes_[static_cast<int>(id->asInt())] = area;
        }
    }

    // Null for an unknown area and for an index outside its parts, so a bad table row ends in a
    // readable failure.
    const TemplateNode* Part(int area, int part) const {
        auto it = parts_.find(area);
        return it != parts_.end() && part >= 0 && part < static_cast<int>(it->second.size()) ? it->second[part] : nullptr;
    }

    // Keeps the template alive for the node pointers in the two maps below. As it is declared
    // before them, it is also destroyed after them.
    std::shared_ptr<const engine::Template> map_;
    std::map<int, std::vector<const TemplateNode*>> parts_;
    std::map<int, const TemplateNode*> areaNodes_;
};

TEST_F(ShippedMap, EveryLandPieceNamesAPartAndItsItemsExistWithSomethingToGrow) {
    const Value rows = Table("LandLimit");
    // An empty table would let the loop pass without checking anything.
    ASSERT_GT(rows.size(), 0u);
    for (const Value& row : rows.items()) {
        const int land = static_cast<int>(row.Find("LandID")->asInt());
        const int partIndex = static_cast<int>(row.Find("PartID")->asInt());
        const TemplateNode* part = Part(land, partIndex);
        ASSERT_TRUE(part) << "LandLimit row " << row.ToText() << ": the map has no such part";
        const PartContent content = ReadPart(*part);
        // The message is evaluated only when the check fails, and then the list has at least one
        // entry, so front() is valid.
        EXPECT_TRUE(content.badItemNames.empty()) << part->path << ": map items without a number: " << content.badItemNames.front();
        EXPECT_FALSE(content.lands.empty()) << part->path << ": no land object to rise";
        // Inside this loop the name stands for a land node and hides the land number read above.
        for (const TemplateNode* land : content.lands) {
            EXPECT_TRUE(Component(*land, "NavMeshSurface")) << land->path << ": animals could not walk on it";
        }

        EXPECT_EQ(content.focusCount, 1) << part->path << ": one Focus child";
        const std::string items = row.Find("ItemID")->asString();
        // Walks a comma-separated list. "1,12" gives 1 with start moved to 2; then no comma is
        // found, the length becomes larger than the text, substr cuts it at the end and 12 is
        // read.
        size_t start = 0;
        while (start < items.size()) {
            size_t comma = items.find(',', start);
            const int number = std::stoi(items.substr(start, comma - start));
            start = comma == std::string::npos ? items.size() : comma + 1;
            auto found = content.items.find(number);
            // Asserted, because the next checks dereference the found item.
            ASSERT_NE(found, content.items.end()) << part->path << ": no map item " << number << " (" << row.ToText() << ")";
            EXPECT_FALSE(found->second->children.empty()) << found->second->path << ": nothing to grow in";
            // The reveal copies the item from the map template by its path below "Map".
            EXPECT_EQ(At(map_->root(), found->second->path.substr(found->second->path.find('/') + 1)), found->second);
        }
    }
}

TEST_F(ShippedMap, EveryAreaHasNeighboursAndEveryPartSpawnAndWanderCircles) {
    // Guards the loop below, which checks only the areas that were found.
    ASSERT_EQ(parts_.size(), 8u) << "one area a land";
    for (const auto& [area, parts] : parts_) {
        EXPECT_FALSE(parts.empty()) << "area " << area;
        for (const TemplateNode* part : parts) {
            const PartContent content = ReadPart(*part);
            // Animals fall back to any lower unlocked part, so every part needs a spawn circle; each
            // revealed part adds its wander circles to the area.
            EXPECT_FALSE(content.spawns.empty()) << part->path << ": no spawn circle";
            EXPECT_FALSE(content.targets.empty()) << part->path << ": no wander circle";
            for (const TemplateNode* circle : content.spawns) {
                // A circle with no radius field fails the same way as one with radius 0.
                const Value* r = Field(*circle, "SpawnPoint", "m_Radius");
                EXPECT_TRUE(r && r->asDouble() > 0) << circle->path << ": a circle needs a radius";
            }
        }
        // An area must list at least one neighbour, and each reference has to lead to a node that
        // is an area.
        const Value* neighbours = Field(*areaNodes_.at(area), "AreaPart", "neighborParts");
        ASSERT_TRUE(neighbours && neighbours->isArray() && neighbours->size() > 0) << "area " << area << ": no neighbours";
        for (const Value& ref : neighbours->items()) {
            const TemplateNode* n = ref.isString() ? At(map_->root(), ref.asString()) : nullptr;
            // The last condition compares nodes, so an area listed as its own neighbour fails.
            EXPECT_TRUE(n && Component(*n, "AreaPart") && n != areaNodes_.at(area)) << "area " << area << ": neighbour " << ref.ToText();
        }
    }
}

TEST_F(ShippedMap, EveryAnimalKindIsPlacedOnAPartWithASpawnCircle) {
    const Value rows = Table("AnimalData");
    for (const Value& row : rows.items()) {
        // A kind of no land (-1) lives in area 0; magical animals use part 0 of any land.
        const int land = std::max<int>(0, static_cast<int>(row.Find("LandID")->asInt()));
        const int part = static_cast<int>(row.Find("PartID")->asInt());
        // Checks the kind's own part and also part 0 of the same land; for a kind already on part
        // 0 the two are the same.
        for (int p : {part, 0}) {
            const TemplateNode* node = Part(land, p);
            ASSERT_TRUE(node) << "AnimalData " << row.ToText() << ": no part " << land << "/" << p;
            EXPECT_FALSE(ReadPart(*node).spawns.empty()) << node->path;
        }
    }
}

// Goes through the animal table and loads each kind's template by its id, "Animals/1001" for kind
// 1001. Only the template's data is looked at, so no animal wakes up or moves here.
TEST(ShippedAnimals, EveryKindHasATemplateWithItsBehaviourAgentSoundAndCollider) {
    const int animalLayer = engine::LayerMask::NameToLayer("Animal");
    // Asserted before the loop, since each template's layer is compared with this number.
    ASSERT_GE(animalLayer, 8);
    const std::set<int64_t> sky = {1028, 1044};
    const Value rows = Table("AnimalData");
    ASSERT_GT(rows.size(), 0u);
    for (const Value& row : rows.items()) {
        const int64_t id = row.Find("AnimalID")->asInt();
        const std::string path = "Animals/" + std::to_string(id);
        auto animal = engine::Resources::LoadTemplate(path);
        ASSERT_TRUE(animal) << "no template " << path;
        const TemplateNode& root = animal->root();
        EXPECT_EQ(root.layer, animalLayer) << path << ": taps find animals on the \"Animal\" layer";
        const TemplateComponent* ai = Component(root, "AnimalAI");
        // Fatal, because the sound, the area and the timings below are all read from this
        // component.
        ASSERT_TRUE(ai) << path;
        const Value* clip = ai->fields.Find("_animalClipStr");
        ASSERT_TRUE(clip && clip->isString() && !clip->asString().empty()) << path << ": no sound";
        // The template stores only the clip's short name; "Sound/" is put in front of it to load
        // it.
        EXPECT_TRUE(engine::AudioClip::Load("Sound/" + clip->asString())) << path << ": no clip Sound/" << clip->asString();
        const Value* area = ai->fields.Find("_moveArea");
        // A template that leaves out _moveArea counts as 0, the value required of the kinds not in
        // the sky set.
        EXPECT_EQ(area ? area->asInt() : 0, sky.count(id) ? 1 : 0) << path << ": only 1028 and 1044 stay on the Sky area";
        for (const char* tunable : {"minThinkTime", "MaxThinkTime", "walkSpeed", "runSpeed", "eatTime", "modelHeight"}) {
            // A missing value fails like a zero or a negative one, so no kind can lack a speed or
            // a time.
            const Value* v = ai->fields.Find(tunable);
            EXPECT_TRUE(v && v->asDouble() > 0) << path << ": " << tunable;
        }
        // The two values bound the thinking time, so a minimum above the maximum would make an
        // empty range.
        EXPECT_LE(ai->fields.Find("minThinkTime")->asDouble(), ai->fields.Find("MaxThinkTime")->asDouble()) << path;
        // Each "!" turns a pointer into a bool, and the two must differ: having both adapters or
        // neither makes them equal and fails.
        EXPECT_NE(!Component(root, "AnimalAnimation_I"), !Component(root, "AnimalAnimation_II")) << path << ": one adapter";
        for (const char* part : {"Animator", "NavMeshAgent", "AudioSource", "WorldMarker"}) {
            EXPECT_TRUE(Component(root, part)) << path << ": no " << part;
        }
        // Any one of the three shapes will do, as bodies differ; without one a tap has nothing to
        // hit.
        EXPECT_TRUE(Component(root, "CapsuleCollider") || Component(root, "SphereCollider") || Component(root, "BoxCollider"))
            << path << ": no collider";
    }
}

TEST(ShippedWorld, EffectsRemoveThemselvesAndTheOverlayWidgetsAndSoundsLoad) {
    for (const char* path : {"Effect/AnimalBornEffect", "Effect/HeartEffect", "Effect/GrowEffect", "Effect/WaterBoiling"}) {
        auto effect = engine::Resources::LoadTemplate(path);
        ASSERT_TRUE(effect) << path;
        const TemplateComponent* ps = Component(effect->root(), "ParticleSystem");
        ASSERT_TRUE(ps) << path;
        // Read from the data first, so a wrong setting is named as the cause before the timed run
        // below would only show that the effect stayed.
        EXPECT_EQ(ps->fields.Find("stopAction")->asInt(), 2) << path << ": stops with Destroy";
        EXPECT_FALSE(ps->fields.Find("loop")->asBool()) << path << ": a looping effect would never end";
        // Dropped into the park, it plays at once and is gone soon after its duration.
        engine::Application::Reset();
        // Started after the reset and before the effect is created, so it holds only what this one
        // logs.
        engine::LogCapture log;
        // Held by a Ref and not a plain pointer: it turns false once its object is destroyed,
        // which the check after the run depends on.
        engine::Ref<engine::GameObject> go = engine::Instantiate(effect);
        ASSERT_TRUE(go);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << path;
        // Half a second beyond the duration leaves time for the removal: an effect of 1 s has to
        // be gone after 1.5 s.
        engine::Application::RunSeconds(ps->fields.Find("duration")->asDouble() + 0.5);
        EXPECT_FALSE(go) << path << ": still there after its duration";
        // Clears the scene again, so one effect's leftovers cannot reach the next.
        engine::Application::Reset();
    }
    for (const char* path : {"Focus", "UI/AnimalPlayTimeProBar", "UI/AnimalPlayPosButton", "UI/AnimalPlaySignBtn",
                             "UI/PlayTimeGetBtn", "UI/PlayLikabilityGetBtn", "UI/AnimalPlayCountDownSign",
                             "UI/PlaySignBtn"}) {
        // Only loading is tested here; the next test makes objects of the same templates.
        EXPECT_TRUE(engine::Resources::LoadTemplate(path)) << path;
    }
    // The overlay keeps its label and floater templates hidden among its children.
    auto overlay = engine::Resources::LoadTemplate("World/UIHUD");
    ASSERT_TRUE(overlay);
    for (const char* field : {"nameTemplate", "floaterTemplate"}) {
        // The overlay names its two templates by path below its own root, and each has to be a
        // node with a Text.
        const Value* ref = Field(overlay->root(), "UIHUD", field);
        const TemplateNode* node = ref && ref->isString() ? At(overlay->root(), ref->asString()) : nullptr;
        ASSERT_TRUE(node && Component(*node, "Text")) << field;
        EXPECT_FALSE(node->active) << field << ": shown only as copies";
        EXPECT_FALSE(Field(*node, "Text", "raycastTarget")->asBool()) << field << ": labels and floaters take no taps";
    }
    for (const char* clip : {"Sound/EarthQuack", "Sound/TreeGrow"}) EXPECT_TRUE(engine::AudioClip::Load(clip)) << clip;
}

// Every template of the park made into objects: each component it names is known and each field it
// sets is one the component has (a misspelt one would be ignored with a warning).
TEST(ShippedWorld, EveryTemplateMakesObjectsWithEveryComponentAndFieldKnown) {
    // The fixed names come first; the effects, the widgets and one path for each row of the animal
    // table are added below, so a new animal kind is covered without touching this list.
    std::vector<std::string> paths = {"Map", "Focus", "World/CameraRig", "World/UIHUD", "World/Park"};
    for (const char* effect : {"AnimalBornEffect", "HeartEffect", "GrowEffect", "WaterBoiling"}) {
        paths.push_back(std::string("Effect/") + effect);
    }
    for (const char* widget : {"AnimalPlayTimeProBar", "AnimalPlayPosButton", "AnimalPlaySignBtn", "PlayTimeGetBtn",
                               "PlayLikabilityGetBtn", "AnimalPlayCountDownSign", "PlaySignBtn"}) {
        paths.push_back(std::string("UI/") + widget);
    }
    const Value rows = Table("AnimalData");
    for (const Value& row : rows.items()) paths.push_back("Animals/" + std::to_string(row.Find("AnimalID")->asInt()));
    for (const std::string& path : paths) {
        // Starts each template in an empty scene, so the objects of the one before are gone.
        engine::Application::Reset();
        // Under an inactive parent, so that only the template is read and nothing wakes.
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        // Done before Instantiate: a child created under an active parent would wake at once and
        // could log complaints that have nothing to do with its template.
        holder->SetActive(false);
        engine::LogCapture log;
        // Also fails when the template is missing, as nothing is then created.
        EXPECT_TRUE(engine::Instantiate(engine::Resources::LoadTemplate(path), holder->transform())) << path;
        // Warnings count as failures here, because a misspelt field gives no more than a warning.
        for (const auto& line : log.Lines()) {
            if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << path << ": " << line.text;
        }
    }
    // Removes the last template's objects before other tests run.
    engine::Application::Reset();
}

// The park scene as the game builds it, on a saved park of two lands owning 2 + 1 animals.
class ParkScene : public testing_support::GameTest {
protected:
    // The base fixture comes first, and the saved park is then written and committed before a test
    // boots, since the boot is what reads it.
    void SetUp() override {
        GameTest::SetUp();
        testing_support::SavedGame(dataDir())
            .GuideDone()
            .LandAnimals(0, 1001, 2)
            .LandAnimals(1, 1014, 1)
            .Edit([](UI::GameData&, UI::DataStorage&) {
                // Land 0 has grown some items and raised its second part.
                UI::LandInfo& land = *UI::LandMod::Ins()->Find(0);
                // Level 12 is what makes items 1 to 5 due, and EvolveLevel 2 is what raises the
                // second part; the numbers expected in the test below depend on both.
                land.Level = 12;
                land.EvolveLevel = 2;
                // Called once both fields hold their new values and before the save is committed.
                land.SetData();
            })
            .Commit();
    }
};

TEST_F(ParkScene, OpensWithItsControllersTheRisenLandsAndTheAnimalsOnThemWithoutAComplaint) {
    // Capturing starts before the boot, because missing components and references are reported
    // while the scene is being built.
    engine::LogCapture log;
    BootToBoard();
    Frames(2);
    // Every component and reference the scene's templates name is there.
    for (const auto& line : log.Lines()) {
        // Only errors fail the test; warnings during a full boot are let through.
        if (line.level >= engine::LogLevel::Error) ADD_FAILURE() << line.text;
    }

    ASSERT_TRUE(CameraController::Ins());
    // The controller has to steer the very camera the engine treats as the main one, or panning
    // would not change the view.
    EXPECT_EQ(CameraController::Ins()->Camera(), engine::Camera::main());
    EXPECT_TRUE(CameraController::Ins()->useMouse) << "the window's mouse pans and zooms";
    EXPECT_TRUE(UIHUD::Ins() && EffectController::Ins() && AnimalMoveTargets::Ins() && UI::AnimalController::Ins());
    // Fatal, as the rest of the test reads the map through this controller.
    ASSERT_TRUE(MapController::Ins());

    // Lands 0 and 1 have risen (their first part at least), the others lie under the water.
    size_t risen = 0;
    // Goes over all areas, the sunken ones as well, so a land that rose without being owned would
    // be found.
    for (int area = 0; area < Game::GameScenes::kAreaCount; ++area) {
        AreaPart* areaPart = MapController::Ins()->GetAreaPartByID(area);
        ASSERT_TRUE(areaPart) << "area " << area;
        ASSERT_FALSE(areaPart->Details.empty());
        // Owned animals are on lands 0 and 1, so their first parts are up. Only land 0 was
        // evolved, so only its second part is.
        EXPECT_EQ(areaPart->Details[0]->IsUnlock(), area <= 1) << "area " << area;
        EXPECT_EQ(areaPart->Details[1]->IsUnlock(), area == 0) << "area " << area;
        // Counts the raised parts of all areas, for comparison with the walkable surfaces.
        for (const auto& part : areaPart->Details) risen += part->IsUnlock() ? 1 : 0;
        // Asked of sunken areas too: the spawn circle must be there before the land rises.
        EXPECT_TRUE(areaPart->Details[0]->GetSpawnPoint()) << "area " << area;
    }
    // One surface for each raised part. A surplus would let animals walk on water, and a shortage
    // would leave a raised land without paths.
    EXPECT_EQ(engine::NavMesh::surfaces().size(), risen) << "animals walk on the risen lands only";
    // The first part of area 0 is used as the sample for what a raised land object must have.
    engine::Transform* land0 = MapController::Ins()->GetAreaPartByID(0)->Details[0]->transform()->Find("Land_0");
    ASSERT_TRUE(land0);
    EXPECT_TRUE(land0->gameObject()->activeInHierarchy());
    EXPECT_TRUE(land0->GetComponent<Game::Scripts::LandProgress>()) << "the land's payout bar";
    EXPECT_TRUE(land0->GetComponent<engine::WorldShape>()->isActiveAndEnabled()) << "drawn in the window";
    // Both raised lands need somewhere for their animals to wander to.
    EXPECT_TRUE(AnimalMoveTargets::Ins()->GetAnimalMoveTarget(0) && AnimalMoveTargets::Ins()->GetAnimalMoveTarget(1));

    // A map item shows exactly when a piece the lands have reached names it.
    std::set<std::tuple<int, int, int>> due;
    // Collects area, part and item number from the pieces reached so far. As this is a set, an
    // item named by two pieces counts once, which keeps its size comparable with the number of
    // items on the map.
    for (const UI::LandPiece& piece : UI::LandMod::Ins()->GetAllLandPieces()) {
        // A piece with no item list gives an empty vector. value_or returns a temporary, which the
        // range-for keeps alive until the loop ends.
        for (int32_t item : piece.LandItem.value_or(std::vector<int32_t>{})) due.emplace(piece.LandArea, piece.LandPart, item);
    }
    // Counts the due items actually met on the map.
    size_t shown = 0;
    for (int area = 0; area < Game::GameScenes::kAreaCount; ++area) {
        const auto& details = MapController::Ins()->GetAreaPartByID(area)->Details;
        for (int part = 0; part < static_cast<int>(details.size()); ++part) {
            for (const auto& [number, item] : details[part]->_allMapItemsDic) {
                // Compared in both directions: an item shown too early fails just like a due one
                // that is still hidden.
                const bool isDue = due.count({area, part, number}) > 0;
                EXPECT_EQ(item->activeSelf(), isDue) << item->transform()->GetPath();
                shown += isDue ? 1 : 0;
            }
        }
    }
    // The loop visits only items the map has, so a due item missing from it altogether shows up
    // only as a difference in these totals.
    EXPECT_EQ(shown, due.size()) << "every due item is on the map";
    // A fixed number as well, because two empty sets would agree with each other and pass the
    // check above.
    EXPECT_EQ(shown, 5u) << "items 1-5 of land 0's first part, by level 12";

    // Each owned animal stands on a land of its area, on the animal layer, drawn.
    ASSERT_EQ(UI::AnimalController::Ins()->AllAnimalsDict.size(), 3u);
    for (const auto& [id, animal] : UI::AnimalController::Ins()->AllAnimalsDict) {
        // Fatal, since the object behind it is used in the lines that follow.
        ASSERT_TRUE(animal) << id;
        engine::GameObject* go = animal->gameObject();
        // The layer is checked on the live object, after the game has placed it, and not only in
        // its template.
        EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("Animal")) << go->name();
        EXPECT_TRUE(go->GetComponent<engine::WorldMarker>()->isActiveAndEnabled()) << go->name();
        // Asks the navigation surfaces, which exist only for raised lands, so an animal placed
        // over water or on a sunken part fails.
        EXPECT_TRUE(engine::NavMesh::IsWalkable(go->transform()->position())) << go->name() << " stands on a land";
    }
}

}  // namespace
