// The owned and magical animals placed in the park: where each lands (locked parts, bad lands and
// parts, parts without spawn circles, no wander targets), the registry, deletion, records that
// cannot be read, the bought animal's camera move, and outings loaded from a save.
#include <cmath>
#include <string>
#include <vector>

#include "animals_scene_fixture.h"
#include "engine/core/Transform.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/AnimalPlayPos.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

using namespace UI;

namespace {

// Adds owned or magical records, lets the controller place them, and compares each animal's parent
// part, position and area with what its row allows. Records present before BuildPark are placed
// during its frames as loaded animals; those added later have to be spawned by an explicit call.
// Positions are mostly compared through Flat, which ignores height, against the fixture's circles
// of radius 1. Refusals are read from a log capture that must be opened before the call that logs,
// and the record lists show that an unplaced animal is still owned.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class SceneAnimals : public ScenePark {
protected:
    void SetUp() override {
        ScenePark::SetUp();
        Boot();
        // Has to come after Boot, since loading the lands creates records of its own; leftovers
        // would upset the list sizes and ids that the tests check.
        OwnNothing();
    }
};

// Where a record of each kind row goes, the map having every area's part 0 unlocked and area 1's
// part 1 too.
TEST_F(SceneAnimals, EachRecordStandsInTheAreaAndPartItsRowAllows) {
    // The first pair is what the row asks for, the second is where the animal must end up.
    struct Case {
        const char* what;
        int land, part;
        int area, placedPart;
    };
    const std::vector<Case> cases = {
        {"an unlocked part", 1, 1, 1, 1},
        {"a locked part: the last unlocked part of its area", 2, 1, 2, 0},
        {"a negative land: area 0", -1, 0, 0, 0},
        {"a land the map has no area for: area 0", 7, 0, 0, 0},
        {"a part past the area's parts: the highest unlocked one", 1, 9, 1, 1},
        {"a negative part: the highest unlocked one", 2, -3, 2, 0},
    };
    // Ids are the index plus one, so case 0 becomes Animal_1.
    for (size_t i = 0; i < cases.size(); ++i) Own(static_cast<int32_t>(i + 1), 1001, Row(cases[i].land, cases[i].part, 1001));
    // With this extra part open, area 1's highest unlocked part is 1 while area 2's is 0. That is
    // why part 9 of land 1 resolves to part 1, but part -3 of land 2 resolves to part 0.
    BuildPark({{1, 1}});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        engine::GameObject* animal = Placed(static_cast<int32_t>(i + 1));
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->name(), "Animal_" + std::to_string(i + 1));
        // The parent follows the resolved part, while the position may belong to either part of
        // the area, so the two are checked separately.
        EXPECT_EQ(animal->transform()->parent(), Part(cases[i].area, cases[i].placedPart)->transform());
        // Loaded animals start at a point of one of their area's wander targets.
        const engine::Vector3 at = animal->transform()->position();
        // The target is drawn from the whole area, including a part that is still locked, so the
        // nearer of both centres is used.
        const float nearest = std::min(Flat(at, TargetCentre(cases[i].area, 0)), Flat(at, TargetCentre(cases[i].area, 1)));
        EXPECT_LE(nearest, 1.0f + 1e-4f);
        EXPECT_EQ(Ai(static_cast<int32_t>(i + 1))->_currentArea->Area, cases[i].area);
    }
}

TEST_F(SceneAnimals, APartWithoutSpawnCirclesUsesPartZerosAndAnAreaWithoutAnyPlacesNothing) {
    Own(1, 1001, Row(1, 1, 1001));  // area 1, part 1 unlocked but without a circle
    Own(2, 1001, Row(2, 0, 1001));  // area 2 has no circle at all
    engine::LogCapture log;
    // The third argument lists the parts built without a circle: area 1 keeps the one in part 0,
    // area 2 has none left.
    BuildPark({{1, 1}}, true, {{1, 1}, {2, 0}, {2, 1}});
    ASSERT_NE(Placed(1), nullptr);
    EXPECT_EQ(Placed(1)->transform()->parent(), Part(1, 1)->transform());
    // Only the circle is borrowed, at (20, 0, 0); the animal stays a child of part 1.
    EXPECT_EQ(Ai(1)->_spawnPoint->transform()->position(), SpawnCentre(1, 0));
    EXPECT_EQ(Placed(2), nullptr);
    EXPECT_TRUE(Logged(log, "area 2 has no spawn circle; animal 2 is not placed"));
    // Failing to place an animal does not remove its record.
    EXPECT_EQ(ModAnimals::Ins()->own_animals().size(), 2u);
}

TEST_F(SceneAnimals, WithoutWanderTargetsAnAnimalStandsOnItsCircleAndRollsAgain) {
    Own(1, 1001, Row(0, 0, 1001));
    BuildPark();
    // Emptied only after the park is built, so that animal 2 is the first to be placed without
    // targets.
    AnimalMoveTargets::Ins()->_areaPartsTargetsDic.clear();
    Own(2, 1001, Row(0, 0, 1001));
    // The controller has already placed its loaded animals, so this record needs its own call;
    // LastOne is the record added just above.
    Park().SpawnAnimal(AnimalData::FromJson(Row(0, 0, 1001)), false, ModAnimals::Ins()->LastOne());
    AnimalAI* ai = Ai(2);
    ASSERT_NE(ai, nullptr);
    // The circle around (0, 0, 0) and the target circle around (0, 0, 4) do not overlap, so this
    // distance proves which one was used.
    EXPECT_LE(Flat(ai->transform()->position(), SpawnCentre(0, 0)), 1.0f + 1e-4f);
    EXPECT_TRUE(ai->isArrived);
    EXPECT_TRUE(ai->IsStateRoutineRunning());
    // Its rolls find nothing either: it keeps standing and rolling.
    Seconds(20);
    EXPECT_TRUE(ai->isArrived);
    EXPECT_TRUE(ai->IsStateRoutineRunning());
}

TEST_F(SceneAnimals, TheRegistryHoldsTheFirstOfARepeatedIdAndLetsGoAtDeletion) {
    auto first = Own(5, 1001, Row(0, 0, 1001));
    Own(6, 1006, Row(0, 0, 1006));
    BuildPark();
    // A separate record object with the same id 5, so that the pointer comparison below can tell
    // which of the two the registry kept.
    auto twin = std::make_shared<OwnAnimalInfo>(*first);
    Park().SpawnAnimal(AnimalData::FromJson(first->animal_info_json), false, twin);
    EXPECT_EQ(Park().AllAnimalsDict.size(), 2u);
    EXPECT_EQ(Park().GetAnimalEntity(5)->_OwnAnimalInfo, first);
    EXPECT_EQ(Park().GetAnimalEntity(404), nullptr);

    ModAnimals::Ins()->DeleteOneAnimal(first);
    // The frame lets the deletion take effect in the scene before the registry is asked again.
    Frame();
    EXPECT_EQ(Park().GetAnimalEntity(5), nullptr);
    ASSERT_NE(Placed(6), nullptr);
    // The neighbour is still found both by name and by id, so deleting 5 did not disturb it.
    EXPECT_EQ(engine::GameObject::Find("Animal_6"), Placed(6));
}

TEST_F(SceneAnimals, AnUnreadableRowTakesTheKindsRowAndAnUnknownKindOrTemplateIsKeptUnplaced) {
    Own(1, 1014, "{not json");       // land 1's kind
    Own(2, 99999, "{not json");      // no such kind
    Own(3, 1022, Row(1, 0, 1022));   // a kind without a template
    engine::LogCapture log;
    BuildPark();
    ASSERT_NE(Placed(1), nullptr);
    // The text could not be parsed, so land 1 here comes from the table's row for kind 1014.
    EXPECT_EQ(Placed(1)->transform()->parent(), Part(1, 0)->transform());
    EXPECT_EQ(Placed(2), nullptr);
    // This row is readable and its kind is known; placing fails only because the fixture writes
    // templates for 1001, 1006 and 1014 alone.
    EXPECT_EQ(Placed(3), nullptr);
    EXPECT_TRUE(Logged(log, "kind 99999, which the animal table does not have"));
    EXPECT_TRUE(Logged(log, "no template \"Animals/1022\"; animal 3 is kept but not placed"));
    EXPECT_EQ(ModAnimals::Ins()->own_animals().size(), 3u);
}

TEST_F(SceneAnimals, ABoughtAnimalIsPlacedOnItsCircleWhenTheCameraArrives) {
    BuildPark();
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<CameraController>();
    auto record = Own(9, 1001, Row(0, 0, 1001));
    Frame();
    AnimalHooks::Spawn(AnimalData::FromJson(record->animal_info_json), true, record);
    // Nothing is placed during the call itself: the camera is locked for its move first, and the
    // animal appears when that ends.
    EXPECT_EQ(Placed(9), nullptr);
    EXPECT_TRUE(camera->cameraLocked);
    ASSERT_TRUE(RunUntilTrue([] { return Placed(9) != nullptr; }, 3));
    AnimalAI* ai = Ai(9);
    ASSERT_NE(ai, nullptr);
    // On the circle's centre, calling, and off toward a target.
    EXPECT_EQ(ai->transform()->position(), SpawnCentre(0, 0));
    ASSERT_FALSE(ai->_audioSource->history().empty());
    EXPECT_EQ(ai->_audioSource->history().back(), "Sound/test_call");
    EXPECT_FALSE(ai->isArrived);
}

TEST_F(SceneAnimals, AnOutingLoadedFromASaveRunsDownAtThePlayPlaceAndEndsAtMinusOne) {
    auto* plays = engine::GameObject::Create("Plays")->AddComponent<AnimalPlayController>();
    // The places stand at x 100 and x 110, so index 1 means x 110. They exist before BuildPark
    // because outings are put in place while the animals are loaded.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* place = engine::GameObject::Create("Place_" + std::to_string(i));
        place->transform()->SetPosition({100.0f + 10 * i, 0, 50});
        plays->animalPlayPos.emplace_back(place->AddComponent<UI::AnimalPlayPos>());
    }
    auto out = Own(1, 1001, Row(0, 0, 1001));
    out->play_left_time = 120;
    out->playPlaceIndex = 1;
    // The third number is the length in minutes: 2 minutes are 120 s, equal to the time left, so
    // the outing has only just begun.
    out->_playInfo_json_str = PlayInfo(10, 2, 2, 5).ToJson()->ToString();
    auto stray = Own(2, 1001, Row(0, 0, 1001));
    stray->play_left_time = 60;
    // Only indexes 0 and 1 exist.
    stray->playPlaceIndex = 7;
    engine::LogCapture log;
    BuildPark();

    const engine::Vector3 at = Placed(1)->transform()->position();
    EXPECT_GE(at.x, 109.0f);
    EXPECT_LE(at.x, 111.0f);
    EXPECT_GE(at.z, 48.0f);
    EXPECT_LE(at.z, 51.0f);
    EXPECT_TRUE(Ai(1)->isArrived);
    // Despite its name the value is the share already elapsed: 0 of 120 s here, and 60 of 120 s
    // gives the 0.5 below.
    EXPECT_NEAR(Park().GetAnimalEntity(1)->palying_left_time(), 0.0f, 0.01f);
    // A place the park does not have leaves the animal where it was born.
    EXPECT_LE(Flat(Placed(2)->transform()->position(), TargetCentre(0, 0)) , 1.0f + 1e-4f);
    EXPECT_TRUE(Logged(log, "names play place 7, which the park does not have"));

    Seconds(60);
    EXPECT_NEAR(Park().GetAnimalEntity(1)->palying_left_time(), 0.5f, 0.01f);
    // 121 s in total, just past the end. The time left then rests at -1 as the mark of a waiting
    // reward, and the progress reads 0 rather than something above 1.
    Seconds(61);
    EXPECT_FLOAT_EQ(out->play_left_time, -1.0f);
    EXPECT_FLOAT_EQ(Park().GetAnimalEntity(1)->palying_left_time(), 0.0f);
    EXPECT_TRUE(out->IsPlayRewardWaiting());
}

TEST_F(SceneAnimals, TheOutingProgressOfAModeOfNoMinutesIsZero) {
    auto out = Own(1, 1001, Row(0, 0, 1001));
    out->play_left_time = 30;
    out->_playInfo_json_str = PlayInfo(10, 2, 0, 5).ToJson()->ToString();
    BuildPark();
    // The share would be divided by a length of 0 s, so this length has to give a plain 0 instead
    // of an infinite or undefined number.
    EXPECT_FLOAT_EQ(Park().GetAnimalEntity(1)->palying_left_time(), 0.0f);
}

TEST_F(SceneAnimals, AMagicalAnimalGoesToAnUnlockedLandAndNeedsOne) {
    MagicalAnimalInfo magical;
    magical.animal_id = 1006;
    magical.isUnlock = true;
    magical.animal_name = "Spark";
    ModAnimals::Ins()->Mag_Animals = {magical};
    for (int land : {0, 1}) {
        // The coins are raised by exactly the price first, otherwise Unlock would not answer
        // CanDo.
        SetCoins(Data().TotalCoin() + Land(land).Data.UnlockCost);
        ASSERT_EQ(Land(land).Unlock(), OperateState::CanDo);
    }
    // The overlay with a name label template; magical labels show whatever the name switch says.
    testing_support::BuildOverlay();
    DataStorage::Ins()->isDongwuOn = false;
    BuildPark();
    engine::GameObject* placed = engine::GameObject::Find("Magical_1006");
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(Park().magic_animal_dict.count(1006), 1u);
    bool onUnlockedLand = false;
    // Which unlocked land is chosen is not fixed, so part 0 of any of them is accepted.
    for (LandInfo* land : Lands()._unlockLand)
        onUnlockedLand = onUnlockedLand || placed->transform()->parent() == Part(land->Data.ID, 0)->transform();
    EXPECT_TRUE(onUnlockedLand);
    AnimalInfoMagicMono* mono = Park().magic_animal_dict[1006].get();
    ASSERT_TRUE(mono->animal_name);
    EXPECT_TRUE(mono->animal_name->activeSelf());
    EXPECT_EQ(mono->animal_name_text->text(), "Spark");
    mono->SetAnimalNameText("Ember");
    EXPECT_EQ(mono->animal_name_text->text(), "Ember");
    // A magical animal reacts to a tap with a log line only.
    engine::LogCapture log;
    placed->GetComponent<AnimalAI>()->InteractWithPlayer(false);
    EXPECT_TRUE(Logged(log, "这是一个神奇动物"));

    std::vector<LandInfo*> none;
    // Swapping sets the real list aside without losing it; the second swap puts it back, so the
    // shared land data leaves the test as it was.
    std::swap(Lands()._unlockLand, none);
    Park().SpawnMagicalAnimal(magical, false);
    EXPECT_TRUE(Logged(log, "no unlocked land; magical animal 1006 is not placed"));
    std::swap(Lands()._unlockLand, none);
}

}  // namespace
