// Cost of the tween step: 1,000 running tweens a frame (target: under 1 ms a frame), as transform
// moves, as plain float tweens and inside sequences. Beside them, the floor they are measured
// against: the same eased moves written by hand in one loop, with no manager, handles or callbacks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 1'000;
constexpr double kFrame = 1.0 / 60;

std::vector<Transform*> MakeTransforms() {
    std::vector<Transform*> out;
    out.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) out.push_back(GameObject::Create("t")->transform());
    return out;
}

void BM_TweenFrameTransformMoves(benchmark::State& state) {
    Application::Reset();
    Tweens::Clear();
    for (Transform* t : MakeTransforms()) {
        Tweens::LocalMove(t, {10, 5, 0}, 2).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    }
    Application::Frame(kFrame);
    for (auto _ : state) Application::Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["running"] = Tweens::ActiveCount();
    Tweens::Clear();
    Application::Reset();
}
BENCHMARK(BM_TweenFrameTransformMoves)->Unit(benchmark::kMicrosecond);

void BM_TweenFrameFloats(benchmark::State& state) {
    Application::Reset();
    Tweens::Clear();
    std::vector<float> values(kTweens);
    for (float& v : values) {
        Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 2)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([] {});
    }
    Application::Frame(kFrame);
    for (auto _ : state) Application::Frame(kFrame);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
    Tweens::Clear();
    Application::Reset();
}
BENCHMARK(BM_TweenFrameFloats)->Unit(benchmark::kMicrosecond);

// 250 endless sequences of four tweens each: 1,000 tweens on timelines.
void BM_TweenFrameSequences(benchmark::State& state) {
    Application::Reset();
    Tweens::Clear();
    std::vector<Transform*> transforms = MakeTransforms();
    for (int i = 0; i < kTweens; i += 4) {
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveX(transforms[i], 5, 0.5f))
            .Join(Tweens::Scale(transforms[i + 1], 2, 0.5f))
            .Append(Tweens::LocalRotate(transforms[i + 2], {0, 0, 90}, 0.5f))
            .Insert(0.25f, Tweens::LocalMoveY(transforms[i + 3], 3, 0.5f))
            .AppendCallback([] {})
            .SetLoops(-1, LoopType::Restart);
    }
    Application::Frame(kFrame);
    for (auto _ : state) Application::Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
    Tweens::Clear();
    Application::Reset();
}
BENCHMARK(BM_TweenFrameSequences)->Unit(benchmark::kMicrosecond);

// Making 1,000 tweens in a frame and dropping them: the cost of a screen full of openings.
void BM_TweenCreateAndKill(benchmark::State& state) {
    Application::Reset();
    Tweens::Clear();
    std::vector<Transform*> transforms = MakeTransforms();
    for (auto _ : state) {
        for (Transform* t : transforms) Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack);
        Application::Frame(kFrame);
        Tweens::KillAll();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    Tweens::Clear();
    Application::Reset();
}
BENCHMARK(BM_TweenCreateAndKill)->Unit(benchmark::kMicrosecond);

// The floor: the same yoyo moves as the first case, eased and written by hand.
void BM_HandWrittenMovesFloor(benchmark::State& state) {
    Application::Reset();
    struct Move {
        Transform* t;
        Vector3 from, to;
        double elapsed = 0;
    };
    std::vector<Move> moves;
    for (Transform* t : MakeTransforms()) moves.push_back({t, t->localPosition(), {10, 5, 0}});
    for (auto _ : state) {
        for (Move& m : moves) {
            m.elapsed += kFrame;
            double loop = m.elapsed / 2;
            int whole = static_cast<int>(loop);
            float f = static_cast<float>(loop - whole);
            if (whole & 1) f = 1 - f;
            m.t->SetLocalPosition(Vector3::LerpUnclamped(m.from, m.to, Easing::Evaluate(Ease::OutBack, f)));
        }
        Application::Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    Application::Reset();
}
BENCHMARK(BM_HandWrittenMovesFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
