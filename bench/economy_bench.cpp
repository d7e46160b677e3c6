// The economy's hot path and its curve: the one-second payout tick of eight lands at their top levels
// with 200 animals (target: under 5 us), against the big-integer library adding the same payouts
// directly; and a simulated day of a greedy player on the shipped tables (target: under 10 s of CPU),
// which prints when each land unlocks and the longest wait for an affordable action.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <gmpxx.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/BaseModJson.h"
#include "game/boot/DataRoot.h"
#include "game/data/GameData.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "tests/support/GreedyPlayer.h"

namespace {

// A booted game's data modules over a preference store of its own.
class Game {
public:
    Game() {
        dir_ = std::filesystem::temp_directory_path() / ("park-economy-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::Reset();
        engine::Clock::UseSimulated(engine::Clock::kDefaultStartUnixMilliseconds);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        UI::DataRoot::Create();
        engine::Application::Frame(0);
    }
    ~Game() {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// Every land unlocked at its top level and top evolve, 200 animals.
void TopLands() {
    UI::LandMod& lands = *UI::LandMod::Ins();
    for (auto& [id, land] : lands.LandInfos) {
        land->IsUnlock = true;
        land->Level = UI::GameData::LandMaxLevel;
        land->EvolveLevel = UI::EvolveData::MaxLevel;
        land->SetData();
        if (lands.HighestLand < id) {
            lands.HighestLand = id;
            lands.UnlockLand(*land);
        }
    }
    lands.SetTotalPeople(200);
}

void BM_TickEightTopLands(benchmark::State& state) {
    Game game;
    TopLands();
    UI::LandMod& lands = *UI::LandMod::Ins();
    for (auto _ : state) lands.CheckEarning();
    state.counters["coins_digits"] = static_cast<double>(UI::GameData::Ins()->TotalCoin().ToString().size());
}
BENCHMARK(BM_TickEightTopLands)->Unit(benchmark::kMicrosecond);

// The floor: the same eight payouts, precomputed, added with the big-integer library once a second
// each land's interval comes round.
void BM_TickFloorBigIntegerAdds(benchmark::State& state) {
    Game game;
    TopLands();
    std::vector<mpz_class> payouts;
    std::vector<int> intervals, left;
    for (const auto& [id, land] : UI::LandMod::Ins()->LandInfos) {
        payouts.push_back(land->Data.Earning(1).mpz());
        intervals.push_back(land->Data.EarningInterval);
        left.push_back(land->Data.EarningInterval);
    }
    mpz_class total = UI::GameData::Ins()->TotalCoin().mpz();
    for (auto _ : state) {
        for (size_t i = 0; i < payouts.size(); ++i)
            if (--left[i] <= 0) {
                total += payouts[i];
                left[i] = intervals[i];
            }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TickFloorBigIntegerAdds)->Unit(benchmark::kMicrosecond);

void BM_GreedyPlayerDay(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        park_test::GreedyPlayer player;
        const auto report = player.Play(86400, 86400);
        state.PauseTiming();
        for (const auto& [id, at] : report.unlockAt) std::printf("land %d unlocks at %lld s\n", id, static_cast<long long>(at));
        std::printf("longest wait for an affordable action: %lld s (ending at %lld s)\n",
                    static_cast<long long>(report.longestWait), static_cast<long long>(report.longestWaitEnd));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GreedyPlayerDay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
