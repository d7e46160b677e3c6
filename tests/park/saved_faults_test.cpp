// What a kill, a damaged store or a refused reward must not cost the player: paid diamonds are on
// disk with their answer, a stored text that does not read is kept under its ".damaged" key before
// anything replaces it, a value that is no value is reported with its key, and an ad ticket pays only
// for a reward that was granted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/purchase/IAPModule.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/MD5Util.h"
#include "foundation/samples/TestFunction.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceInfo.h"
#include "game/produce/ProduceMod.h"
#include "game/shop/ShopMod.h"
#include "foundation/tools/Tools.h"
#include "foundation/modules/BaseModJson.h"
#include "json/JToken.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

namespace fs = std::filesystem;
using GameClient::IAPModule;
using testing_support::SavedGame;
using Prefs = Plume::Security::PlayerPrefsAES;

class SavedFaults : public testing_support::GameTest {
protected:
    // The diamonds a game opened on the store files of `dir` holds (it loads, then saves as it goes).
    static int32_t DiamondsIn(const fs::path& dir) {
        SavedGame game(dir);
        return game.data().TotalDiamond();
    }
    // The store files of the current store, as a kill would leave them, in a folder of their own.
    fs::path Killed(const std::string& name) {
        const fs::path dir = dataDir() / name;
        SavedGame::CopyStoreFiles(engine::PlayerPrefs::CurrentFile().parent_path(), dir);
        return dir;
    }
    static std::string Raw(std::string_view key) { return SavedGame::RawEntry(key); }
    static void OpenStore(const fs::path& dir) { engine::PlayerPrefs::Open(dir / "prefs.sqlite"); }
};

TEST_F(SavedFaults, PaidDiamondsAreOnDiskWithTheirAnswerAndThoseThatFindNoGameDataWaitForIt) {
    {
        SavedGame game(dataDir());
        game.Edit([](UI::GameData& data, UI::DataStorage&) { data.ChangeDiamond(100); });
    }
    // The service hands the paid order out once; the game is killed before any save.
    fs::path killed;
    {
        SavedGame game(dataDir());
        IAPModule::UpdateResults(Plume::Data::Json::JArray::Parse("[100]"));
        EXPECT_EQ(game.data().TotalDiamond(), 200);
        killed = Killed("killed");
    }
    EXPECT_EQ(DiamondsIn(killed), 200);

    // No game data (a language restart): the diamonds are kept, and the next game data takes them once.
    {
        SavedGame game(dataDir());
        engine::Object::DestroyImmediate(UI::GameData::Ins());
        engine::LogCapture log;
        IAPModule::UpdateResults(Plume::Data::Json::JArray::Parse("[50]"));
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "50 paid diamonds wait for the game data"), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        killed = Killed("restarting");
    }
    EXPECT_EQ(DiamondsIn(killed), 200 + 50);
    EXPECT_EQ(DiamondsIn(killed), 200 + 50) << "credited once";
}

TEST_F(SavedFaults, AStoredTextThatDoesNotReadIsKeptUnderItsDamagedKeyBeforeAnySave) {
    struct Case {
        const char* what;
        const char* key;
        std::function<void(SavedGame&)> seed;      // through the modules, before their save
        std::function<void(const char* key)> raw;  // on the committed store
        const char* logged;                        // a fragment of the error naming the key
    };
    const auto flip = [](const char* key) {
        std::string text = Raw(key);
        text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
        engine::PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(key), text);
    };
    const auto cut = [](const char* key) {
        const std::string text = Raw(key);
        engine::PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(key), text.substr(0, text.size() / 2));
    };
    const auto text = [](const char* value) {
        return [value](const char* key) { Prefs::SetString(key, value); };
    };
    const auto none = [](SavedGame&) {};
    const auto noRaw = [](const char*) {};
    const auto document = [](const char* json) {
        return [json](SavedGame& game) { game.Document(UI::GameData::kSaveKey, json); };
    };
    const Case cases[] = {
        {"a changed character", "DataJson", none, flip, "DataJson"},
        {"cut", "DataJson", none, cut, "DataJson"},
        {"garbage", "DataJson", [](SavedGame& g) { g.Damage("DataJson"); }, noRaw, "DataJson"},
        {"coins NaN", "DataJson", document(R"({"TotalCoin":"NaN","TotalLove":"5"})"), noRaw, "TotalCoin"},
        {"coins 1e308", "DataJson", document(R"({"TotalCoin":"1e308","TotalLove":"5"})"), noRaw, "TotalCoin"},
        {"diamonds -7", "DataJson", document(R"({"TotalCoin":"9","TotalDiamond":-7})"), noRaw, "TotalDiamond"},
        {"land level beyond the table", "LandInfo",
         [](SavedGame& g) { g.Document("LandInfo", R"({"0":{"IsUnlock":true,"Level":100000,"EvolveLevel":1}})"); },
         noRaw, "level 100000 of land 0"},
        {"land records garbage", "LandInfo", [](SavedGame& g) { g.Damage("LandInfo"); }, noRaw, "LandInfo"},
        {"shop garbage", "ShopInfo", [](SavedGame& g) { g.Damage("ShopInfo"); }, noRaw, "ShopInfo"},
        {"a count that is no number", "AdWatchCount", none, text("abc"), "AdWatchCount"},
        {"a switch that is no switch", "strWeatherSwitch", none, text("perhaps"), "strWeatherSwitch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = dataDir() / (std::string("case-") + std::to_string(&c - cases));
        {
            SavedGame game(dir);
            c.seed(game);
        }
        OpenStore(dir);
        c.raw(c.key);
        engine::PlayerPrefs::Save();
        const std::string original = Raw(c.key);
        ASSERT_FALSE(original.empty());
        engine::LogCapture log;
        {
            SavedGame game(dir);  // loads, plays on, and saves over the key
            EXPECT_GE(log.Count(engine::LogLevel::Error, c.logged), 1u);
            EXPECT_EQ(log.Count(engine::LogLevel::Info, std::string("\"") + c.key + ".damaged\""), 1u);
            game.Coins("777");
        }
        OpenStore(dir);
        EXPECT_EQ(Raw(std::string(c.key) + ".damaged"), original) << "the stored text, byte for byte";
    }
}

TEST_F(SavedFaults, AnAdTicketIsSpentOnlyForARewardThatWasGranted) {
    SavedGame game(dataDir());
    game.storage().SetADTicket(2);
    engine::GameObject* asker = engine::GameObject::Create("Asker");
    int asked = 0;
    for (bool granted : {false, true}) {
        UI::Utils::ShowVideoFor(engine::Ref<engine::Object>(asker), [&asked, granted] {
            ++asked;
            return granted;
        });
        engine::Application::Frame(1.0 / 60);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(game.storage().ADTicket(), 1) << "the refused reward kept its ticket";
}

// What the player holds survives a restart and costs what the tables say.
TEST_F(SavedFaults, HoldingsSurviveARestartAndCostWhatTheTablesSay) {
    {
        SavedGame game(dataDir());
        game.Coins("1000000").Edit([](UI::GameData& data, UI::DataStorage&) {
            data.ChangeDiamond(321);
            data.ChangePower(100000);
            data.ChangeDiamond(100000);
            data.ChangeDiamond(-100000);
        });
        UI::ShopMod::Ins()->_cardID = 3;
        UI::LandInfo& land = *UI::LandMod::Ins()->Find(0);
        ASSERT_EQ(land.Unlock(), UI::OperateState::CanDo);

        // Evolving short of love refuses and changes nothing.
        const UI::BigInteger cost = land.Data.EvolveCost();
        game.Love((cost - UI::BigInteger(1)).ToString());
        const int32_t evolve = land.EvolveLevel;
        EXPECT_EQ(land.Evolve(), UI::OperateState::NotEnough);
        EXPECT_EQ(land.EvolveLevel, evolve);
        EXPECT_EQ(game.data().TotalLove(), cost - UI::BigInteger(1));

        // A fresh technology costs row 0 of its table, and row 1 after one upgrade.
        const auto table = UI::BaseModJson::GetLocalJson("ProduceData");
        UI::ProduceInfo& info = *UI::ProduceMod::Ins()->ProduceInfos().front();
        ASSERT_EQ(info.Level, 0);
        const std::string type = std::to_string(static_cast<int>(info.Data.type()));
        for (int row : {0, 1}) {
            const auto cells = (*table)[row];
            EXPECT_EQ(static_cast<int64_t>(info.UpCost().Type), (*cells)["UpType_" + type]->AsLong()) << "row " << row;
            EXPECT_EQ(info.UpCost().Amount, (*cells)["UpCost_" + type]->AsLong()) << "row " << row;
            if (row == 0) {
                game.Edit([](UI::GameData& data, UI::DataStorage&) { data.ChangeDiamond(100000); });
                ASSERT_EQ(info.Upgrade(), UI::OperateState::CanDo);
                game.Edit([](UI::GameData& data, UI::DataStorage&) { data.ChangeDiamond(-100000); });
            }
        }
    }
    SavedGame again(dataDir());
    EXPECT_GE(again.data().TotalDiamond(), 321);
    EXPECT_EQ(UI::ShopMod::Ins()->_cardID, 3) << "the day's card survives a save and a reload";
}

TEST_F(SavedFaults, TheDevelopersHandbookActionCollectsTenEntriesInTheGamesStore) {
    SavedGame game(dataDir());
    UI::DataStorage& storage = game.storage();
    storage.InitTujianData();
    const auto collected = [&storage] {
        int64_t sum = 0;
        for (const auto& entry : *storage.tujianDatas) sum += entry->getTimes;
        return sum;
    };
    const int64_t before = collected();
    engine::LogCapture log;
    engine::GameObject::Create("dev")->AddComponent<TestFunction>()->TujianAddRandom();
    EXPECT_EQ(collected(), before + 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no handbook store is connected"), 0u);
}

TEST(NameChecks, CharactersOutsideTheBasicPlaneCountTwoUnitsEach) {
    const std::string rabbits = "\xF0\x9F\x90\xB0\xF0\x9F\x90\xB0\xF0\x9F\x90\xB0";  // three rabbit faces
    EXPECT_FALSE(::Tools::CheckName(rabbits, 5));
    EXPECT_TRUE(::Tools::CheckName(rabbits, 6));
    EXPECT_TRUE(::Tools::CheckName("\xE5\x85\x94\xE5\xAD\x90", 2)) << "two units in the basic plane";
}

}  // namespace
