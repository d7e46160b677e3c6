// One boot of the game to its main board, as a player meets it: a fresh application, a data folder
// with an empty store or a long game's, the boot scene with the simulated phone, then frames of
// 1/60 s until loading is done (the client's start-up chain, about a hundred frames of the bar, the
// start tap once the button shows, the park scene and the board). Target: under 100 ms of process CPU
// per boot for each store, release build; the frames' work counts, not their simulated time. Beside
// it, as many frames of an empty scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/Localization.h"
#include "game/boot/GameScenes.h"
#include "game/boot/LoadingPanel.h"
#include "game/data/GameData.h"
#include "game/lands/EvolveData.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "host/PhoneHost.h"
#include "tests/support/SavedGame.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() { return fs::temp_directory_path() / ("park-boot-bench-" + std::to_string(::getpid())); }

// The store of a long game: every land bought at its top level and evolve level, 10^40 coins.
fs::path LongGameStore() {
    static const fs::path dir = [] {
        const fs::path d = BenchDir() / "long";
        fs::remove_all(d);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", d.string());
        testing_support::SavedGame game(d);
        game.GuideDone().Edit([](UI::GameData&, UI::DataStorage&) {
            for (auto& [id, land] : UI::LandMod::Ins()->LandInfos) {
                land->IsUnlock = true;
                land->Level = UI::GameData::LandMaxLevel;
                land->EvolveLevel = UI::EvolveData::MaxLevel;
                land->SetData();
            }
        });
        game.Coins("1" + std::string(40, '0')).Love("1" + std::string(40, '0'));
        game.Commit();
        return d;
    }();
    return dir;
}

// A data folder for one boot: empty, or a copy of the long game's store.
fs::path FreshFolder(bool longGame, int64_t iteration) {
    const fs::path d = BenchDir() / ("run-" + std::to_string(iteration));
    fs::remove_all(d);
    fs::create_directories(d);
    if (longGame) fs::copy(LongGameStore(), d, fs::copy_options::recursive);
    return d;
}

// Boots to the board; returns the frames it took.
int BootToBoard() {
    bool done = false;
    const int listener = UI::LoadingPanel::LoadingDone.AddListener([&done] { done = true; });
    host::PhoneHost::Install();
    engine::SceneManager::LoadScene(Game::GameScenes::kLoading);
    engine::Application::Frame(0);
    int frames = 0;
    bool tapped = false;
    while (!done && frames < 2000) {
        engine::Application::Frame(1.0 / 60);
        ++frames;
        if (!tapped) {
            engine::GameObject* start = engine::UIScript::FindNode("LoadingPanel/StartBtn");
            if (start && start->activeInHierarchy()) tapped = engine::UIScript::Tap("LoadingPanel/StartBtn").clicked;
        }
    }
    UI::LoadingPanel::LoadingDone.RemoveListener(listener);
    return frames;
}

void Teardown(const fs::path& folder) {
    host::PhoneHost::Uninstall();
    engine::Application::Reset();
    Plume::Localization::Localization::Reset();
    engine::PlayerPrefs::Close();
    fs::remove_all(folder);
}

int g_bootFrames = 0;

void BootBench(benchmark::State& state, bool longGame) {
    int64_t iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshFolder(longGame, iteration++);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", folder.string());
        engine::Application::Reset();
        state.ResumeTiming();
        g_bootFrames = BootToBoard();
        state.PauseTiming();
        if (!UI::LoadingPanel::IsLoadDone()) state.SkipWithError("the board never came");
        Teardown(folder);
        state.ResumeTiming();
    }
    state.counters["frames"] = g_bootFrames;
}

void BM_BootEmptyStore(benchmark::State& state) { BootBench(state, false); }
void BM_BootLongGame(benchmark::State& state) { BootBench(state, true); }

// The floor: as many frames of a scene with nothing in it.
void BM_EmptySceneFrames(benchmark::State& state) {
    const int frames = g_bootFrames > 0 ? g_bootFrames : 110;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) engine::Application::Frame(1.0 / 60);
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_BootEmptyStore)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BootLongGame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EmptySceneFrames)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
