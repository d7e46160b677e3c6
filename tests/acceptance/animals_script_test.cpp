// The owned animals through `park --script`: a save from before the animal records, whose lands 0
// and 1 own 2 + 1 animals, gets one record per animal at its first start, and a save and a restart
// show the same records with the same id counter. In the park the three stand on their lands with
// their name labels, make love on their timers, and the first one calls and runs off when tapped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

class AnimalsScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("park-animals-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<std::string> Run(const std::string& script) {
        return testing_support::StateLines(testing_support::RunParkScript(dir_, data(), script).out);
    }
    // The "animals" object of a state line.
    static std::string Animals(const std::string& state) {
        const size_t at = state.find("\"animals\":");
        return at == std::string::npos ? "" : state.substr(at);
    }
    // (unique_id, land_id, animal_id) of each record, in order.
    static std::vector<std::string> Records(const std::string& state) {
        std::vector<std::string> records;
        const std::string animals = Animals(state);
        const std::regex record("\"unique_id\":([0-9]+),\"land_id\":(-?[0-9]+),\"animal_id\":([0-9]+)");
        for (std::sregex_iterator it(animals.begin(), animals.end(), record), end; it != end; ++it)
            records.push_back((*it)[1].str() + "/" + (*it)[2].str() + "/" + (*it)[3].str());
        return records;
    }
    std::filesystem::path data() const { return dir_ / "data"; }

    static constexpr size_t kTaps = 8;
    static std::string Taps() {
        std::string taps;
        for (size_t i = 0; i < kTaps; ++i) taps += "tap Animal_1\nstate\nwait 0.2\n";
        return taps;
    }

    // The love total of a state line.
    static double Love(const std::string& state) {
        std::smatch m;
        return std::regex_search(state, m, std::regex("\"love\":\"([0-9]+)\"")) ? std::stod(m[1].str()) : -1;
    }
    // The "scene" entry of an animal's object name, "" when it is not in the park.
    static std::string SceneAnimal(const std::string& state, const std::string& object) {
        const std::string animals = Animals(state);
        const size_t at = animals.find("{\"object\":\"" + object + "\"");
        return at == std::string::npos ? "" : animals.substr(at, animals.find('}', at) - at + 1);
    }
    static double Number(const std::string& json, const std::string& key) {
        std::smatch m;
        return std::regex_search(json, m, std::regex("\"" + key + "\":(-?[0-9.eE+-]+)")) ? std::stod(m[1].str()) : NAN;
    }

    std::filesystem::path dir_;
};

TEST_F(AnimalsScript, AnOlderSavesAnimalsGetRecordsThatSurviveARestart) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().LandAnimals(0, 1001, 2).LandAnimals(1, 1014, 1).Commit();
    }
    const auto first = Run("wait 2\nstate\nwait 60\nstate\nsave\nquit\n");
    ASSERT_EQ(first.size(), 2u);
    const std::vector<std::string> expected{"1/0/1001", "2/0/1001", "3/1/1014"};
    EXPECT_EQ(Records(first[0]), expected) << first[0];
    EXPECT_NE(Animals(first[0]).find("\"UniqueIntId\":3"), std::string::npos) << first[0];
    EXPECT_NE(Animals(first[0]).find("\"power\":100"), std::string::npos) << first[0];
    EXPECT_EQ(Records(first[1]), expected);

    const auto second = Run("state\nquit\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Records(second[0]), expected) << second[0];
    EXPECT_NE(Animals(second[0]).find("\"UniqueIntId\":3"), std::string::npos) << second[0];
}

TEST_F(AnimalsScript, TheParksAnimalsStandOnTheirLandsMakeLoveAndAnswerATap) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().LandAnimals(0, 1001, 2).LandAnimals(1, 1014, 1).Commit();
    }
    const auto run = testing_support::RunParkScript(
        dir_, data(),
        "wait 2\ntap LoadingPanel/StartBtn\nwait 2\nstate\nui\nwait 60\nstate\nwait 30\nstate\n" + Taps() +
            "save\nquit\n",
        "--language=en-US");
    const auto states = testing_support::StateLines(run.out);
    ASSERT_EQ(states.size(), 3u + kTaps) << run.out << run.log;
    const std::vector<std::string> expected{"1/0/1001", "2/0/1001", "3/1/1014"};
    EXPECT_EQ(Records(states[0]), expected) << states[0];
    EXPECT_NE(Animals(states[0]).find("\"UniqueIntId\":3"), std::string::npos) << states[0];
    // Each animal stands in its land's area.
    const std::vector<std::pair<std::string, int>> areas{{"Animal_1", 0}, {"Animal_2", 0}, {"Animal_3", 1}};
    for (const auto& [object, area] : areas) {
        const std::string animal = SceneAnimal(states[0], object);
        ASSERT_FALSE(animal.empty()) << object << " in " << states[0];
        EXPECT_EQ(Number(animal, "area"), area) << animal;
    }
    // Three name labels with the kinds' names.
    const size_t uiStart = run.out.find(states[0]) + states[0].size();
    const std::string ui = run.out.substr(uiStart, run.out.find(states[1]) - uiStart);
    size_t rabbits = 0, foxes = 0;
    std::istringstream lines(ui);
    for (std::string line; std::getline(lines, line);) {
        rabbits += line.find("Rabbit") != std::string::npos;
        foxes += line.find("Fox") != std::string::npos;
    }
    EXPECT_EQ(rabbits, 2u) << ui;
    EXPECT_EQ(foxes, 1u) << ui;

    // Love: 60 s hold 3 x 60 / LoveInterval single yields (rounded either way), 30 s more hold 3.
    const double sixty = Love(states[1]) - Love(states[0]);
    const double thirty = Love(states[2]) - Love(states[1]);
    ASSERT_GT(thirty, 0) << states[1] << "\n" << states[2];
    const double yields = 3 * sixty / thirty;
    EXPECT_GE(yields, 3 * std::floor(60 / 30.0)) << sixty << " / " << thirty;
    EXPECT_LE(yields, 3 * std::ceil(60 / 30.0)) << sixty << " / " << thirty;

    // The tapped rabbit calls and runs off at its run speed. Its new target may lie within the
    // arrival distance (it then stands at once), and the other rabbit may stand in front of it and
    // take the tap, so it is tapped a few times: after one of them it calls and runs.
    size_t travelled = 0;
    std::string taps;
    for (size_t i = 3; i < states.size(); ++i) {
        const std::string tapped = SceneAnimal(states[i], "Animal_1");
        taps += tapped + "\n";
        travelled += tapped.find("\"soundPlaying\":true") != std::string::npos &&
                     tapped.find("\"travelling\":true") != std::string::npos &&
                     Number(tapped, "speed") == Number(tapped, "runSpeed");
    }
    EXPECT_GE(travelled, 1u) << taps;

    const auto second = Run("wait 2\nstate\nquit\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Records(second[0]), expected) << second[0];
    EXPECT_NE(Animals(second[0]).find("\"UniqueIntId\":3"), std::string::npos) << second[0];
}

}  // namespace
