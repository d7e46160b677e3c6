// The game's whole save pass, as far as its data modules exist: the module manager saves every
// loaded module (each makes its document from its records, writes it as compact JSON and stores it
// encrypted under its key) and then flushes the preference store once, to an SQLite database in a
// temporary folder. The modules are those of a long game (bench/LongGame.h). The parts are timed
// apart too: the documents made and written only, and the texts stored and flushed only. Every pass
// changes each module's save time, so every document is stored anew.
//
// BM_GameSavePass runs the same pass over the game's own data modules (UI::DataRoot): a long game
// prepared through the game's own stores and operations (tests/support/SavedGame.h), then started
// again as the game starts, so that the animals' records are made from the lands' counts. Its
// state: the guide done; coins and love of 84 and 101 digits; every land bought, upgraded and
// evolved to the top through its own paid operations; every kind of every land at its table's most
// (3,069 animals with their records, a quarter of them renamed, each with a likability of its own);
// every rare kind granted as the game grants it (14 more records, also on the rare list); every
// technology at its top level; fishing times added. Each pass moves the game clock on a second and
// takes it as the save time (the quit time the game data saves, the animals' last leave time), then
// runs the module manager's save and its one flush. Left at their defaults, since they need a
// booted scene or are not kept yet: the shop's daily discount (it draws from the client's product
// catalogue), the ad cool-downs (they start from the ad flows), the magical animals (not kept by
// the animals' module yet); the sign-in, lucky-game, festival, achievement and red-point modules
// save nothing yet. The flat store of saved values (DataStorage) is not one of the manager's
// modules: it saves on its own schedule and is not in this pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench/LongGame.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/modules/BaseMod.h"
#include "foundation/modules/ModManager.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/Timer.h"
#include "game/boot/DataRoot.h"
#include "game/data/GameData.h"
#include "game/data/TimeUtil.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "game/shop/ShopMod.h"
#include "minigames/fishing/FishMod.h"
#include "tests/support/SavedGame.h"
#include "world/animals/ModAnimals.h"

namespace {

using BenchGame::LongGame;

LongGame& Game() {
    static LongGame game = LongGame::Make();
    return game;
}

// One data module of the long game: module N's records and document.
template <int N>
struct GameMod : UI::BaseMod<GameMod<N>> {
    void Load() override { this->GetJson(LongGame::kKeys[N]); }
    void Save() override { this->SaveJson(LongGame::kKeys[N], Game().Document(N)); }
};

// A fresh preference store in a temporary folder and a scene with the manager and every module.
class SaveScene {
public:
    SaveScene() {
        dir_ = std::filesystem::temp_directory_path() / ("save_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        engine::Application::Reset();
        UI::BaseModJson::ReleaseAllHeld();
        engine::GameObject::Create("Timer")->AddComponent<UI::Timer>();
        engine::GameObject* go = engine::GameObject::Create("ModManager");
        AddModules(go, std::make_integer_sequence<int, LongGame::kModules>());
        manager_ = go->AddComponent<UI::ModManager>();
        engine::Application::Frame(1.0 / 60);  // starts (loads) the modules and the manager
    }
    ~SaveScene() {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    UI::ModManager* manager() const { return manager_; }

private:
    template <int... N>
    static void AddModules(engine::GameObject* go, std::integer_sequence<int, N...>) {
        (go->AddComponent<GameMod<N>>(), ...);
    }
    std::filesystem::path dir_;
    UI::ModManager* manager_ = nullptr;
};

std::size_t SavedBytes() {
    std::size_t bytes = 0;
    for (int i = 0; i < LongGame::kModules; ++i) bytes += Game().Document(i)->ToString().size();
    return bytes;
}

// The whole pass: every module's document made, written and stored, then one flush.
void BM_SavePass(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) {
        ++Game().saveTime;
        scene.manager()->SaveAllMod();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedBytes()));
}

// Only the JSON part of the pass: every document made from its records and written as text.
void BM_SavePass_DocumentsOnly(benchmark::State& state) {
    for (auto _ : state) {
        ++Game().saveTime;
        for (int i = 0; i < LongGame::kModules; ++i) {
            std::string text = Game().Document(i)->ToString();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedBytes()));
}

// Only the store's part: the texts (made beforehand) encrypted, stored and flushed once.
void BM_SavePass_StoreOnly(benchmark::State& state) {
    SaveScene scene;
    // Two passes' texts, taken in turn, so that every store changes the entry.
    std::vector<std::string> texts[2];
    for (auto& pass : texts) {
        ++Game().saveTime;
        for (int i = 0; i < LongGame::kModules; ++i) pass.push_back(Game().Document(i)->ToString());
    }
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        for (int i = 0; i < LongGame::kModules; ++i) {
            Plume::Security::PlayerPrefsAES::SetString(LongGame::kKeys[i], texts[turn][i]);
        }
        if (!engine::PlayerPrefs::Save()) state.SkipWithError("Save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedBytes()));
}

// ---------------------------------------------------------------------------------------------
// The game's own data modules

namespace fs = std::filesystem;

// The long game's totals at the end (84 and 101 digits).
constexpr std::string_view kCoins =
    "314159265358979323846264338327950288419716939937510582097494459230781640628620899862";
constexpr std::string_view kLove =
    "27182818284590452353602874713526624977572470936999595749669676277240766303535475945713821785251664274";
constexpr std::string_view kNoClient = "raised before the client started";
constexpr std::array<std::string_view, 6> kNicknames = {"小白", "团团", "Biscuit", "毛毛", "Pepper", "豆豆"};

// Prepares the long game's store in `dir` through the game's own stores; false when a land or a
// technology did not reach its top.
bool PrepareLongGame(const fs::path& dir) {
    testing_support::SavedGame game(dir);
    // Enough of every currency for every unlock, upgrade and evolve; the totals are set at the end.
    const std::string plenty = "1" + std::string(400, '0');
    game.GuideDone().Coins(plenty).Love(plenty);
    game.Edit([](UI::GameData& data, UI::DataStorage&) {
        data.ChangePower(INT32_MAX);
        data.ChangeDiamond(INT32_MAX);
    });
    // Every kind of every land at its most; the lands up to each are bought on the way.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> kinds;
    for (const auto& [landId, landKinds] : UI::LandMod::Ins()->animalData) {
        if (landId < 0) continue;  // the rare kinds are granted at the next start
        for (const UI::AnimalInfo& kind : landKinds)
            kinds.emplace_back(landId, kind.Data.AnimalID, kind.Data.MaxAmount);
    }
    for (const auto& [landId, animalId, amount] : kinds) game.LandAnimals(landId, animalId, amount);
    bool top = true;
    game.Edit([&top](UI::GameData&, UI::DataStorage&) {
        for (auto& [id, land] : UI::LandMod::Ins()->LandInfos) {
            for (;;) {
                const UI::OperateState state = land->Upgrade();
                if (state == UI::OperateState::CanDo) continue;
                if (state == UI::OperateState::Limit && land->Evolve() == UI::OperateState::CanDo) continue;
                break;
            }
            while (land->Evolve() == UI::OperateState::CanDo) {
            }
            top = top && land->IsUnlock && land->IsMaxLevel() && land->IsMaxEvolve();
        }
        for (UI::ProduceInfo* tech : UI::ProduceMod::Ins()->ProduceInfos()) {
            while (tech->Upgrade() == UI::OperateState::CanDo) {
            }
            top = top && tech->IsMaxLevel();
        }
        UI::FishMod::Ins()->AddFishTimes(37);
    });
    game.Coins(kCoins).Love(kLove).Edit([](UI::GameData& data, UI::DataStorage&) {
        data.ChangePower(4321 - data.TotalPower());
        data.ChangeDiamond(98765 - data.TotalDiamond());
    });
    game.Commit();
    return top;
}

// The long game started again from its store: the data root with the module manager and every
// data module, loaded, on the simulated clock.
class GameSaveScene {
public:
    GameSaveScene() {
        dir_ = fs::temp_directory_path() / ("save_bench_game_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        engine::Clock::UseSimulated(engine::Clock::kDefaultStartUnixMilliseconds);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", dir_.string());
        // The preparation's log: every warning and error is a fault, but for the analytics events of
        // the currency changes, which find no client in this scene.
        engine::LogCapture log;
        // The language and the texts, as the boot sets them before the modules start (the animals'
        // names are texts).
        Plume::Localization::Localization::Init(Plume::Localization::LanguageEnum::zh);
        Plume::Localization::LString::Load_ScriptText();
        prepared_ = PrepareLongGame(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        UI::BaseModJson::ReleaseAllHeld();
        UI::DataRoot::Create();
        engine::Application::Frame(0);  // the modules load; the animals' records are made from the lands
        // The rare kinds, granted as the game grants them, and the owned animals named and liked.
        for (UI::AnimalInfo& kind : UI::LandMod::Ins()->animalData[-1]) kind.UnLock(false);
        int32_t n = 0;
        for (const UI::OwnAnimalPtr& record : UI::ModAnimals::Ins()->own_animals()) {
            UI::ModAnimals::ModifyOneAnimalLikability(*record, static_cast<float>(n % 997) * 1.37f);
            if (n % 4 == 0) {
                const std::string_view nickname = kNicknames[static_cast<std::size_t>(n / 4) % kNicknames.size()];
                UI::ModAnimals::ModifyOneAnimalName(*record, std::string(nickname) + std::to_string(n));
            }
            ++n;
        }
        animals_ = n;
        manager_ = UI::ModManager::Ins();
        for (const engine::LogCapture::Line& line : log.Lines()) {
            if (line.level >= engine::LogLevel::Warning && line.text.find(kNoClient) == std::string::npos) {
                fault_ = line.text;
                break;
            }
        }
    }
    ~GameSaveScene() {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        UI::GameData::IsGuideDone = false;
        UI::BaseModJson::ReleaseAllHeld();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        Plume::Localization::LocalizedDict::UnLoad();
        Plume::Localization::Localization::Reset();
        engine::Clock::UseReal();
        fs::remove_all(dir_);
    }
    GameSaveScene(const GameSaveScene&) = delete;
    GameSaveScene& operator=(const GameSaveScene&) = delete;

    // Why the long game is not ready: it did not reach its top state, its modules did not load, or
    // the preparation logged a fault; empty when it is ready.
    std::string fault() const {
        if (!prepared_) return "a land or a technology did not reach its top";
        if (!manager_ || !UI::GameData::Ins() || !UI::ModAnimals::Ins()) return "the data modules did not load";
        return fault_;
    }
    UI::ModManager* manager() const { return manager_; }
    int32_t animals() const { return animals_; }

    // What the game changes before a save: time has passed, and the game data takes it as its quit
    // time (as its own save does once the offline check ran); the animals take it themselves.
    static void MarkChanged() {
        engine::Clock::Advance(1.0);
        UI::GameData::Ins()->QuitTime = UI::TimeUtil::Timestamp();
    }

    // The JSON texts of the last pass as they lie in the store (decrypted where encrypted): the
    // modules' documents and the animals' lists; the few single values beside them are not counted.
    static std::size_t SavedBytes() {
        std::size_t bytes = 0;
        for (std::string_view key : {UI::GameData::kSaveKey, UI::ProduceMod::kSaveKey, UI::LandMod::kLandSaveKey,
                                     UI::LandMod::kAnimalSaveKey, UI::ShopMod::kSaveKey,
                                     std::string_view(UI::FishMod::kSaveKey)})
            bytes += Plume::Security::PlayerPrefsAES::GetString(key).size();
        for (std::string_view key : {UI::ModAnimals::ALL_ANIMALS_LIST, UI::ModAnimals::Rare_ANIMALS_LIST})
            bytes += engine::PlayerPrefs::GetString(key).size();
        return bytes;
    }

private:
    fs::path dir_;
    bool prepared_ = false;
    std::string fault_;
    int32_t animals_ = 0;
    UI::ModManager* manager_ = nullptr;
};

// The game's pass: every data module saved by the module manager, then its one flush.
void BM_GameSavePass(benchmark::State& state) {
    GameSaveScene scene;
    if (const std::string fault = scene.fault(); !fault.empty()) {
        state.SkipWithError(("the long game could not be prepared: " + fault).c_str());
        return;
    }
    GameSaveScene::MarkChanged();
    scene.manager()->SaveAllMod();
    const std::size_t bytes = GameSaveScene::SavedBytes();
    for (auto _ : state) {
        GameSaveScene::MarkChanged();
        scene.manager()->SaveAllMod();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["modules"] = static_cast<double>(scene.manager()->mods().size());
    state.counters["animals"] = scene.animals();
    state.counters["saved_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_SavePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePass_DocumentsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePass_StoreOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSavePass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
