// The owned animals through `park --script`: a save from before the animal records, whose lands 0
// and 1 own 2 + 1 animals, gets one record per animal at its first start, and a save and a restart
// show the same records with the same id counter.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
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

}  // namespace
