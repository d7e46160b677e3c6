// The game's whole save pass, as far as its data modules exist: the module manager saves every
// loaded module (each makes its document from its records, writes it as compact JSON and stores it
// encrypted under its key) and then flushes the preference store once, to an SQLite database in a
// temporary folder. The modules are those of a long game (bench/LongGame.h). The parts are timed
// apart too: the documents made and written only, and the texts stored and flushed only. Every pass
// changes each module's save time, so every document is stored anew.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/LongGame.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/BaseMod.h"
#include "foundation/modules/ModManager.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/Timer.h"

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

BENCHMARK(BM_SavePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePass_DocumentsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePass_StoreOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
