// An hour of simulated play through the script runner, as `park --script` plays it (target: well
// under 2 s of wall time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/services/Settings.h"

namespace {

void BM_ScriptWaitOneHour(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "park-script-bench";
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", dir.string());
    for (auto _ : state) {
        engine::Application::Reset();
        std::ostringstream out;
        app::GameSession session(app::GameSession::Mode::Simulated);
        app::ScriptRunner runner(out);
        session.RegisterCommands(runner);
        session.Boot();
        runner.RunLine("wait 3600");
        benchmark::DoNotOptimize(out.str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScriptWaitOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
