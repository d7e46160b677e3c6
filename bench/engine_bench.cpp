// Cost of one frame of the engine core: 10,000 objects with an empty Update and 10,000 routines that
// wait (target: well under 1 ms a frame). Beside it, the floors it is measured against: a bare loop of
// virtual calls over the same number of objects, and a polled list of waits, the plain design the
// timer heap replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr int kObjects = 10'000;

struct Empty : Behaviour {
    void Update() override {}
};

Routine Sleeper(double seconds) {
    for (;;) co_await Wait(seconds);
}

Routine EveryFrame() {
    for (;;) co_await NextFrame();
}

void BM_EngineFrame(benchmark::State& state) {
    Application::Reset();
    for (int i = 0; i < kObjects; ++i) {
        auto* b = GameObject::Create("o")->AddComponent<Empty>();
        b->StartRoutine(Sleeper(1e6));
    }
    Application::Frame(1.0 / 60);  // runs the Start calls
    for (auto _ : state) Application::Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
    Application::Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// Worst case for the routine queues: every routine resumes every frame.
void BM_EngineFrameAllRoutinesResume(benchmark::State& state) {
    Application::Reset();
    for (int i = 0; i < kObjects; ++i) {
        auto* b = GameObject::Create("o")->AddComponent<Empty>();
        b->StartRoutine(EveryFrame());
    }
    Application::Frame(1.0 / 60);
    for (auto _ : state) Application::Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
    Application::Reset();
}
BENCHMARK(BM_EngineFrameAllRoutinesResume)->Unit(benchmark::kMicrosecond);

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
};
struct PlainEmpty : Plain {
    void Update() override {}
};

void BM_FloorVirtualUpdates(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainEmpty>());
    for (auto _ : state) {
        for (auto& o : objects) {
            Plain* p = o.get();
            benchmark::DoNotOptimize(p);  // keeps the call virtual, as the engine's is
            p->Update();
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FloorVirtualUpdates)->Unit(benchmark::kMicrosecond);

void BM_PolledWaitList(benchmark::State& state) {
    std::vector<double> due(kObjects, 1e6);
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        int ready = 0;
        for (double d : due) ready += d <= now;
        benchmark::DoNotOptimize(ready);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PolledWaitList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
