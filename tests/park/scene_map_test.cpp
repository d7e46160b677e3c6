// The park's map: what a part's children are by their names, the highest part an animal may use,
// revealing land pieces at start and with their animation, the spawn and wander circles, and the
// interaction switch that a reveal holds off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/tween/Tweens.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataStorage.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/animals/SpawnPoint.h"
#include "world/scene/AreaPart.h"
#include "world/scene/EffectController.h"
#include "world/scene/InteractionSwitch.h"
#include "world/scene/MapController.h"
#include "world/scene/PartDetail.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

// The fixture gives a test its own data and resources folders, reached through the Override
// settings layer, and an empty scene. What a test needs on the map it builds itself with BuildMap,
// and reveals find their copies only if ItemResource or Resource wrote a template file first.
class SceneMap : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name in the folder name keep tests that run side by side
        // in separate processes out of each other's files. The folder is still wiped first,
        // because a process id can come round again and leave an old run's files in the way.
        dir_ = fs::temp_directory_path() /
               ("park-scene-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "resources");
        Set("data-dir", (dir_ / "data").string());
        Set("resources-dir", (dir_ / "resources").string());
        engine::Application::Reset();
    }
    void TearDown() override {
        // Objects and preferences are let go while the settings and the folder are still there.
        // The reverse order would take both away from code that may still be using them.
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        fs::remove_all(dir_);
    }
    static void Set(std::string_view name, std::string_view value) {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, name, value);
    }

    // A template file in the test's resources folder.
    void Resource(const std::string& path, const std::string& json) {
        // A path such as "Map/Area_0/Part_0/Tree_1" becomes
        // resources/Map/Area_0/Part_0/Tree_1.template.json, so the folders between have to be made
        // first. The stream is a temporary, closed at the end of its statement, which means the
        // file is complete when the method returns.
        const fs::path file = dir_ / "resources" / (path + ".template.json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // A reveal copy of a map item with two children to grow, or of a land object.
    void ItemResource(const std::string& path) {
        // Leaves has a full scale of 2, so a test can tell a copy that has just begun to grow from
        // a finished one. Trunk gives no transform of its own.
        Resource(path, R"({"children": [{"name": "Leaves", "transform": {"scale": [2, 2, 2]}}, {"name": "Trunk"}]})");
    }

    // The circle is a separate choice from the name, because a test needs a child called Spawn
    // that carries no SpawnPoint.
    static GameObject* Child(const std::string& name, GameObject* parent, bool circle = false) {
        GameObject* child = GameObject::Create(name, parent->transform());
        if (circle) child->AddComponent<SpawnPoint>();
        return child;
    }

    // "Map" with `areas` areas "Area_a" of `parts` parts "Part_p"; each part holds a land, a focus,
    // a spawn circle, a target circle and the map items Tree_1 and Tree_2, unless `fill` says otherwise.
    MapController* BuildMap(int areas, int parts,
                            const std::function<void(GameObject* part, int area, int index)>& fill = {}) {
        GameObject* root = GameObject::Create("Map");
        // The root stays inactive while it is filled, so that the components below it start only
        // at SetActive(true), when the children, Details and _Areas are all in place.
        // AnimalMoveTargets is created just before that, so it already exists when the parts wake.
        root->SetActive(false);
        std::vector<engine::Ref<AreaPart>> list;
        for (int a = 0; a < areas; ++a) {
            GameObject* areaObj = Child("Area_" + std::to_string(a), root);
            std::vector<engine::Ref<PartDetail>> details;
            for (int p = 0; p < parts; ++p) {
                GameObject* partObj = Child("Part_" + std::to_string(p), areaObj);
                // Areas lie 40 apart and parts 10 apart along x: area 1, part 2 would be at 1 * 40
                // + 2 * 10 = 60. The distance tests count on these places.
                partObj->transform()->SetPosition({a * 40.0f + p * 10.0f, 0, 0});
                if (fill) {
                    fill(partObj, a, p);
                } else {
                    // The land sits 2 above its part, and since parts lie at height 0 its world
                    // height is 2 as well. The reveal test measures the rise against that number.
                    Child("Land", partObj)->transform()->SetLocalPosition({0, 2, 0});
                    Child("Focus", partObj);
                    Child("Spawn", partObj, true);
                    Child("Target", partObj, true);
                    Child("Tree_1", partObj);
                    Child("Tree_2", partObj);
                }
                details.emplace_back(partObj->AddComponent<PartDetail>());
            }
            auto* area = areaObj->AddComponent<AreaPart>();
            area->Area = a;
            area->Details = details;
            list.emplace_back(area);
        }
        auto* map = root->AddComponent<MapController>();
        map->_Areas = list;
        GameObject::Create("Targets")->AddComponent<AnimalMoveTargets>();
        root->SetActive(true);
        return map;
    }
    // Goes through the map's current instance rather than a kept pointer, so it stays right after
    // a test resets the application and builds another map. BuildMap must have run before.
    static PartDetail* PartOf(int area, int part) { return MapController::Ins()->GetAreaPartByID(area)->Part(part); }
    static GameObject* Node(const std::string& path) { return GameObject::Find(path); }
    static engine::Transform* Under(int area, int part, const std::string& name) {
        return PartOf(area, part)->transform()->Find(name);
    }
    // Counts direct children by name, shown or hidden. A reveal copy hangs beside the real object
    // under the same name, so 2 means a copy is present and 1 means only the real object is left.
    static int CopiesOf(int area, int part, const std::string& name) {
        engine::Transform* t = PartOf(area, part)->transform();
        int n = 0;
        for (size_t i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->name() == name;
        return n;
    }
    // Creates the storage only when none is registered. After Application::Reset a test has to
    // call this again, since the object behind an earlier pointer belonged to the old scene.
    static UI::DataStorage* Storage() {
        if (!UI::DataStorage::Ins()) GameObject::Create("Storage")->AddComponent<UI::DataStorage>();
        return UI::DataStorage::Ins();
    }

    fs::path dir_;
};

// The names overlap on purpose. "LandFocus" would also fit the focus and "SpawnTarget" would also
// fit the targets, so each shows which question is asked first and that a child lands in one group
// only.
TEST_F(SceneMap, APartsChildrenAreReadInTheOrderLandFocusSpawnTargetThenByNumber) {
    BuildMap(1, 1, [](GameObject* part, int, int) {
        Child("LandFocus", part);
        Child("Focus", part);
        Child("SpawnTarget", part, true);
        // The name says spawn but there is no SpawnPoint on it, so it must not appear in the list
        // of spawn circles, which is expected to hold one entry.
        Child("Spawn_NoCircle", part);
        Child("Target", part, true);
        Child("Tree_07", part);
        Child("15", part);
        Child("Rock_2", part);
        Child("Bush_2", part);
        Child("Fence_x", part);
    });
    PartDetail* part = PartOf(0, 0);
    ASSERT_EQ(part->_landObjs.size(), 1u);
    EXPECT_EQ(part->_landObjs[0]->name(), "LandFocus");
    ASSERT_TRUE(part->PartFocusCenter);
    EXPECT_EQ(part->PartFocusCenter->name(), "Focus");
    ASSERT_EQ(part->_spawnPoints.size(), 1u);
    EXPECT_EQ(part->_spawnPoints[0]->gameObject()->name(), "SpawnTarget");
    ASSERT_EQ(part->_animalTargets.size(), 1u);
    // Reading the children also ties each circle to the area that owns its part, for target
    // circles and spawn circles alike.
    EXPECT_EQ(part->_animalTargets[0]->AreaPart.get(), MapController::Ins()->GetAreaPartByID(0));
    EXPECT_EQ(part->_spawnPoints[0]->AreaPart.get(), MapController::Ins()->GetAreaPartByID(0));
    std::set<int> numbers;
    // Four children give three numbers: Tree_07 gives 7, "15" gives 15, and Rock_2 and Bush_2
    // share 2. Fence_x has no number and is left out.
    for (const auto& [number, item] : part->_allMapItemsDic) numbers.insert(number);
    EXPECT_EQ(numbers, (std::set<int>{2, 7, 15}));
    // A repeated number keeps the later child.
    EXPECT_EQ(part->_allMapItemsDic[2]->name(), "Bush_2");
    // Nothing shows until a piece is generated.
    for (size_t i = 0; i < part->transform()->childCount(); ++i)
        EXPECT_FALSE(part->transform()->GetChild(i)->gameObject()->activeSelf()) << i;
}

// The text after the last underscore must be a whole number to count: "Big_Tree_3" gives 3, while
// "Tree_3a" gives nothing in spite of its leading digit. An empty name before the underscore is
// allowed, so "_0" gives 0.
TEST(SceneMapItemNumber, IsTheIntegerAfterTheLastUnderscoreOrTheWholeName) {
    const struct {
        const char* name;
        int number;  // -1: none
    } cases[] = {{"Tree_07", 7}, {"15", 15}, {"Big_Tree_3", 3}, {"Tree_", -1}, {"Tree_x", -1},
                 {"Tree", -1},   {"Tree_3a", -1}, {"_0", 0}};
    for (const auto& c : cases) {
        std::optional<int> got = PartDetail::MapItemNumber(c.name);
        EXPECT_EQ(got.value_or(-1), c.number) << c.name;
        // Zero is a valid item number, so the presence of a value is checked apart from the value.
        // The check above alone would also accept a method that returned -1 instead of nothing.
        EXPECT_EQ(got.has_value(), c.number >= 0) << c.name;
    }
}

// With "1100" asked for 2, part 2 is locked and is also the first gap, so the answer is 1. With
// "1101" asked for 3 the gap at 2 does not matter, since 3 itself is unlocked. With "0100" asked
// for 3 the first gap is part 0, nothing lies below it, and the answer stays at 0. An index
// outside the area, such as 9 or -1, is treated like a locked part.
TEST_F(SceneMap, TheHigherPartIsTheAskedOneWhenUnlockedElseTheOneBelowTheFirstGap) {
    const struct {
        const char* unlocked;  // part i unlocked when unlocked[i] is '1'
        int asked;
        int expected;
    } cases[] = {{"1100", 2, 1}, {"1100", 3, 1}, {"1101", 3, 3}, {"1101", 2, 1}, {"1100", 0, 0},
                 {"1100", 1, 1}, {"0000", 2, 0}, {"0100", 1, 1}, {"0100", 3, 0}, {"1111", 9, 3},
                 {"1100", -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unlocked) + " asked " + std::to_string(c.asked));
        // Unlocking leaves its mark on the parts, so every case starts from a fresh map.
        engine::Application::Reset();
        MapController* map = BuildMap(1, 4);
        // InActiveMapLands(false) is what unlocks a part here, in spite of its name; parts that do
        // not get the call stay locked.
        for (int i = 0; i < 4; ++i)
            if (c.unlocked[i] == '1') PartOf(0, i)->InActiveMapLands(false);
        EXPECT_EQ(map->GetHigherPart(0, c.asked), PartOf(0, c.expected));
        EXPECT_EQ(map->GetAreaPartByID(0)->IsPartDetailAllUnLock(), std::string(c.unlocked) == "1111");
    }
    // The map of the last case still stands here. It has only area 0, so asking for area 5 must
    // give null and one error naming the area.
    engine::LogCapture log;
    EXPECT_EQ(MapController::Ins()->GetHigherPart(5, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "area 5"), 1u);
}

// The effect, the land and the tree all have templates here, so if no copy or splash appears it is
// because of the false flag and not because a resource was absent.
TEST_F(SceneMap, StartingPiecesShowAtOnceWithoutMovesEffectsOrSounds) {
    Resource("Effect/WaterBoiling", R"({})");
    ItemResource("Map/Area_0/Part_0/Land");
    ItemResource("Map/Area_0/Part_0/Tree_1");
    GameObject::Create("Effects")->AddComponent<EffectController>();
    UI::DataStorage* storage = Storage();
    MapController* map = BuildMap(1, 2);
    // A piece without a list of numbers means the part's lands; a piece with a list means the map
    // items of those numbers. The two calls show the land of part 0 and then its Tree_1, and leave
    // Tree_2 and part 1 hidden.
    map->GenerateMapPiece({0, 0, std::nullopt}, false);
    map->GenerateMapPiece({0, 0, std::vector<int32_t>{1}}, false);
    EXPECT_TRUE(Under(0, 0, "Land")->gameObject()->activeSelf());
    EXPECT_TRUE(Under(0, 0, "Tree_1")->gameObject()->activeSelf());
    EXPECT_FALSE(Under(0, 0, "Tree_2")->gameObject()->activeSelf());
    EXPECT_FALSE(Under(0, 1, "Land")->gameObject()->activeSelf());
    EXPECT_EQ(Node("WaterBoiling"), nullptr);
    EXPECT_EQ(CopiesOf(0, 0, "Land"), 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_TRUE(storage->isHudongOn);
    EXPECT_EQ(InteractionSwitch::Holds(), 0);
}

TEST_F(SceneMap, AnItemPieceUnlocksItsPartFirstAndAPieceGeneratedTwiceRisesOnce) {
    ItemResource("Map/Area_0/Part_0/Land");
    ItemResource("Map/Area_0/Part_0/Tree_1");
    MapController* map = BuildMap(1, 1);
    // The part is still locked when its item is asked for. The land has to come up with it, or the
    // tree would stand on nothing, and the part's target circle becomes a wander candidate at the
    // same moment.
    map->GenerateMapPiece({0, 0, std::vector<int32_t>{1}}, false);
    EXPECT_TRUE(PartOf(0, 0)->IsUnlock());
    EXPECT_TRUE(Under(0, 0, "Land")->gameObject()->activeSelf());
    EXPECT_EQ(AnimalMoveTargets::Ins()->Candidates(0).size(), 1u);

    // The lands rise once: no second copy, no second registration of the wander circle.
    map->GenerateMapPiece({0, 0, std::nullopt}, true);
    EXPECT_EQ(CopiesOf(0, 0, "Land"), 1);
    EXPECT_EQ(AnimalMoveTargets::Ins()->Candidates(0).size(), 1u);

    // An item already shown grows in again through a new copy and stays shown.
    map->GenerateMapPiece({0, 0, std::vector<int32_t>{1}}, true);
    engine::Application::Frame(1.0 / 60);
    // The two are the real tree and the copy that grows. Because the real one was already shown it
    // is not hidden for the new growth.
    EXPECT_EQ(CopiesOf(0, 0, "Tree_1"), 2);
    EXPECT_TRUE(PartOf(0, 0)->_allMapItemsDic[1]->activeSelf());
    // 1.2 seconds outlast the growth of an item, after which the copy is gone and the real tree
    // remains.
    engine::Application::RunSeconds(1.2);
    EXPECT_EQ(CopiesOf(0, 0, "Tree_1"), 1);
    EXPECT_TRUE(PartOf(0, 0)->_allMapItemsDic[1]->activeSelf());
}

// A reveal animates a copy made from the template and keeps the real object hidden until the copy
// is done. Items finish sooner than the land: after about 1.1 seconds the tree is real while the
// land is still rising, and about two seconds later the land is real too.
TEST_F(SceneMap, ARevealedLandRisesAndItemsGrowThroughCopiesThenTheRealOnesShow) {
    ItemResource("Map/Area_0/Part_0/Land");
    ItemResource("Map/Area_0/Part_0/Tree_1");
    Resource("Effect/WaterBoiling", R"({})");
    GameObject::Create("Effects")->AddComponent<EffectController>();
    MapController* map = BuildMap(1, 1);
    map->GenerateMapPiece({0, 0, std::nullopt}, true);
    // The part has no item 9. Its presence in the list must not keep item 1 from growing.
    map->GenerateMapPiece({0, 0, std::vector<int32_t>{1, 9}}, true);
    engine::Application::Frame(1.0 / 60);
    // The splash lies on the water at the focus.
    ASSERT_NE(Node("WaterBoiling"), nullptr);
    EXPECT_EQ(Node("WaterBoiling")->transform()->position(), PartOf(0, 0)->PartFocusCenter->transform()->position());

    GameObject* land = Under(0, 0, "Land")->gameObject();
    PartDetail* part = PartOf(0, 0);
    GameObject* landCopy = nullptr;
    GameObject* treeCopy = nullptr;
    // Copies and real objects share names, so they are told apart by being active: during a first
    // reveal the real ones are still hidden.
    for (size_t i = 0; i < part->transform()->childCount(); ++i) {
        GameObject* c = part->transform()->GetChild(i)->gameObject();
        if (c->activeSelf() && c->name() == "Land") landCopy = c;
        if (c->activeSelf() && c->name() == "Tree_1") treeCopy = c;
    }
    ASSERT_NE(landCopy, nullptr);
    ASSERT_NE(treeCopy, nullptr);
    EXPECT_FALSE(land->activeSelf());
    // The copy starts offsetY below the land's place and rises.
    EXPECT_LT(landCopy->transform()->position().y, 2.0f - 5.0f);
    // Leaves is 2 wide when grown, so less than 0.2 after one frame means it is still under a
    // tenth of its size.
    EXPECT_LT(treeCopy->transform()->Find("Leaves")->localScale().x, 0.2f);
    engine::Application::RunSeconds(1.1);
    EXPECT_TRUE(part->_allMapItemsDic[1]->activeSelf());
    EXPECT_FALSE(land->activeSelf());
    engine::Application::RunSeconds(2.0);
    EXPECT_TRUE(land->activeSelf());
    EXPECT_EQ(CopiesOf(0, 0, "Land"), 1);
    EXPECT_FLOAT_EQ(land->transform()->position().y, 2.0f);
}

// The three numbers take three paths. Item 1 has no template and item 2 has one with no children;
// both give a warning and show the real item. Item 5 is not on the part and gives an error.
TEST_F(SceneMap, ARevealWithoutACopyOrWithNothingToGrowShowsTheRealItemAtOnce) {
    Resource("Map/Area_0/Part_0/Tree_2", R"({})");  // no children to grow
    MapController* map = BuildMap(1, 1);
    // The land is shown beforehand, without animation, so the messages and holds checked below
    // come from the items alone.
    map->GenerateMapPiece({0, 0, std::nullopt}, false);
    engine::LogCapture log;
    map->GenerateMapPiece({0, 0, std::vector<int32_t>{1, 2, 5}}, true);
    engine::Application::Frame(1.0 / 60);
    EXPECT_TRUE(PartOf(0, 0)->_allMapItemsDic[1]->activeSelf());
    EXPECT_TRUE(PartOf(0, 0)->_allMapItemsDic[2]->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning, "no resource \"Map/Area_0/Part_0/Tree_1\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "nothing to grow"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "5not exit"), 1u);
    // The copy made for Tree_2 must not be left behind when it turns out to have nothing to grow.
    // A hold on the interaction switch must not be left either, or the player could not interact
    // again.
    EXPECT_EQ(CopiesOf(0, 0, "Tree_2"), 1);
    EXPECT_EQ(InteractionSwitch::Holds(), 0);
}

TEST_F(SceneMap, APieceNamingNoAreaOrPartIsSkipped) {
    MapController* map = BuildMap(1, 2);
    // Area 7 does not exist, part 2 is one past the last part of an area with two, and part -1
    // lies below the first and comes with an item list.
    const UI::LandPiece pieces[] = {{7, 0, std::nullopt}, {0, 2, std::nullopt}, {0, -1, std::vector<int32_t>{1}}};
    for (const auto& piece : pieces) {
        // A capture made anew for each piece lets the count be exactly one per piece.
        engine::LogCapture log;
        map->GenerateMapPiece(piece, true);
        EXPECT_EQ(log.Count(LogLevel::Error, "not on the map"), 1u) << piece.LandArea << "/" << piece.LandPart;
    }
    EXPECT_FALSE(PartOf(0, 0)->IsUnlock());
    EXPECT_FALSE(PartOf(0, 1)->IsUnlock());
}

// The switch is turned off while a reveal runs, yet the player's own choice must survive: it is
// remembered aside, it is what a save writes, and it comes back when the last of several reveals
// ends.
TEST_F(SceneMap, OverlappingRevealsKeepThePlayersInteractionSwitchInSavesAndRestoreItAtTheLastEnd) {
    ItemResource("Map/Area_0/Part_0/Land");
    ItemResource("Map/Area_0/Part_0/Tree_1");
    // Both choices are tried, because code that simply turned the switch on at the end would pass
    // with true alone.
    for (bool choice : {true, false}) {
        SCOPED_TRACE(choice);
        engine::Application::Reset();
        UI::DataStorage* storage = Storage();
        storage->isHudongOn = choice;
        MapController* map = BuildMap(1, 1);
        map->GenerateMapPiece({0, 0, std::vector<int32_t>{1}}, true);  // a land rise and an item grow
        engine::Application::Frame(1.0 / 60);
        EXPECT_FALSE(storage->isHudongOn);
        EXPECT_EQ(PartOf(0, 0)->flag, choice);
        storage->Save();
        // The default passed in is the opposite of what is expected, so a key that was never
        // written fails the check instead of passing by luck.
        EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetBool(UI::DataStorage::strHudong, !choice), choice);
        EXPECT_FALSE(storage->isHudongOn);
        // The items are done before the land: the switch stays off until the last reveal ends.
        engine::Application::RunSeconds(1.2);
        EXPECT_FALSE(storage->isHudongOn);
        // Together with the 1.2 seconds above this is more than three seconds, enough for the
        // land, the slower of the two reveals.
        engine::Application::RunSeconds(2.0);
        EXPECT_EQ(storage->isHudongOn, choice);
        EXPECT_EQ(InteractionSwitch::Holds(), 0);
    }
}

TEST_F(SceneMap, ARevealCutShortByTheScenesEndGivesTheSwitchBack) {
    ItemResource("Map/Area_0/Part_0/Land");
    UI::DataStorage* storage = Storage();
    MapController* map = BuildMap(1, 1);
    map->GenerateMapPiece({0, 0, std::nullopt}, true);
    EXPECT_FALSE(storage->isHudongOn);
    // Destroy takes effect with the next frame, so one frame is run before the switch is checked.
    // The storage sits on an object outside the map and outlives it, and its switch was on before
    // the reveal.
    engine::Object::Destroy(map->gameObject());
    engine::Application::Frame(1.0 / 60);
    EXPECT_TRUE(storage->isHudongOn);
}

// Only part 0 of area 0 has a spawn circle. Part 1 of that area borrows it, but area 1 gets
// nothing from its neighbour: both of its parts return null and log one error each, which makes
// two.
TEST_F(SceneMap, APartWithoutSpawnCirclesLendsPartZerosAndWithoutAnyGivesNone) {
    BuildMap(2, 2, [](GameObject* part, int area, int index) {
        Child("Land", part);
        if (area == 0 && index == 0) Child("Spawn", part, true);
    });
    SpawnPoint* first = PartOf(0, 0)->_spawnPoints[0].get();
    EXPECT_EQ(PartOf(0, 0)->GetSpawnPoint(), first);
    EXPECT_EQ(PartOf(0, 1)->GetSpawnPoint(), first);
    engine::LogCapture log;
    EXPECT_EQ(PartOf(1, 1)->GetSpawnPoint(), nullptr);
    EXPECT_EQ(PartOf(1, 0)->GetSpawnPoint(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no spawn circle"), 2u);
}

// Each unlocked part adds its one target circle. With both areas complete that is 2 + 2 = 4; with
// only the own area complete it is 2; with the own area half open it is 1, however complete the
// neighbour is.
TEST_F(SceneMap, WanderTargetsComeFromTheNeighboursOnlyWhenBothAreasAreWhollyUnlocked) {
    const struct {
        bool ownFull, neighbourFull;
        size_t candidates;
    } cases[] = {{true, true, 4}, {true, false, 2}, {false, true, 1}, {false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownFull) + std::to_string(c.neighbourFull));
        engine::Application::Reset();
        MapController* map = BuildMap(2, 2);
        // The link is set by hand and in one direction only, from area 0 to area 1, which is
        // enough because only area 0 is asked for candidates.
        map->GetAreaPartByID(0)->neighborParts = {map->GetAreaPartByID(1)};
        PartOf(0, 0)->InActiveMapLands(false);
        PartOf(1, 0)->InActiveMapLands(false);
        if (c.ownFull) PartOf(0, 1)->InActiveMapLands(false);
        if (c.neighbourFull) PartOf(1, 1)->InActiveMapLands(false);
        std::vector<SpawnPoint*> candidates = AnimalMoveTargets::Ins()->Candidates(0);
        EXPECT_EQ(candidates.size(), c.candidates);
        // The area's own circles come first, in registration order.
        EXPECT_EQ(candidates[0], PartOf(0, 0)->_animalTargets[0].get());
        // The pick is random, so it is drawn twenty times and each draw must be one of the
        // candidates.
        for (int i = 0; i < 20; ++i) {
            SpawnPoint* pick = AnimalMoveTargets::Ins()->GetAnimalMoveTarget(0);
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), pick), candidates.end());
        }
    }
    engine::LogCapture log;
    EXPECT_EQ(AnimalMoveTargets::Ins()->GetAnimalMoveTarget(6), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NO Move Targets"), 1u);
}

TEST_F(SceneMap, TheNearestCandidateCircleWinsTheFirstOnATie) {
    MapController* map = BuildMap(1, 3);
    // Circles of locked parts are not candidates, so the three parts are unlocked before distances
    // are compared.
    for (int p = 0; p < 3; ++p) PartOf(0, p)->InActiveMapLands(false);
    SpawnPoint* nearest = nullptr;
    // Parts lie at x = 0, 10, 20; 5 is as near the first as the second.
    const Vector3 point = AnimalMoveTargets::Ins()->GetCanPositionReach(0, {5, 0, 0}, nearest);
    EXPECT_EQ(nearest, PartOf(0, 0)->_animalTargets[0].get());
    // The circle lies at the part's place, x = 0, and the returned point is a spot inside it
    // rather than the centre, so it is checked against a distance of 1.
    EXPECT_LE(Vector3::Distance(point, {0, 0, 0}), 1.0f);
    // From 19 the third circle at 20 is 1 away and the second at 10 is 9 away.
    AnimalMoveTargets::Ins()->GetCanPositionReach(0, {19, 0, 0}, nearest);
    EXPECT_EQ(nearest, PartOf(0, 2)->_animalTargets[0].get());
    // The map is needed only for having been built; the cast keeps the compiler from warning about
    // the variable.
    static_cast<void>(map);
}

// With a radius of 4 the points must lie between 0.4 and 4 from the centre, with a little room for
// rounding. The second circle stands elsewhere, so its centre is subtracted before the two are
// compared.
TEST_F(SceneMap, CirclesDrawTheSameAnglesAndPointsLieBetweenATenthAndTheWholeRadius) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({100, 3, -50});
    auto* ca = a->AddComponent<SpawnPoint>();
    auto* cb = b->AddComponent<SpawnPoint>();
    ca->m_Radius = 4;
    cb->m_Radius = 4;
    for (int i = 0; i < 200; ++i) {
        const Vector3 pa = ca->GetRandomSpawnPoint();
        const Vector3 pb = cb->GetRandomSpawnPoint() - Vector3(100, 3, -50);
        EXPECT_FLOAT_EQ(pa.y, 0.0f);
        EXPECT_FLOAT_EQ(pb.y, 0.0f);
        const float da = pa.Magnitude();
        EXPECT_GE(da, 0.4f - 1e-4f);
        EXPECT_LE(da, 4.0f + 1e-4f);
        // The same angle (the sign of each axis) on both circles.
        EXPECT_EQ(std::signbit(pa.x), std::signbit(pb.x)) << i;
        EXPECT_EQ(std::signbit(pa.z), std::signbit(pb.z)) << i;
    }
    for (int i = 0; i < 50; ++i) {
        // The range is half open: 2 may come out, 3 may not.
        const float v = ca->GetRandomValue(2, 3);
        EXPECT_GE(v, 2.0f);
        EXPECT_LT(v, 3.0f);
    }
}

}  // namespace
