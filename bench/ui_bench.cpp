// Cost of the UI per frame on a tree of about 2,000 nodes (target: layout and hit-test under 1 ms):
// 20 panels with a vertical layout group and a fitter, each of 20 rows with a horizontal layout group
// holding an icon, a label and a button with its own label. Beside it, the floor it is measured
// against: a walk over the same tree asking the engine core for each node's world position.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

constexpr int kPanels = 20;
constexpr int kRows = 20;

RectTransform* Node(const char* name, Transform* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    return rt;
}

int clicks = 0;

// Builds the tree; returns its node count.
int BuildTree() {
    Application::Reset();
    Canvas::SetScreenSize({1080, 1920});
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    int nodes = 1;
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = Node("Panel", canvas->transform(), {1000, 0});
        panel->SetAnchoredPosition({0, 0});
        panel->gameObject()->AddComponent<Image>();
        auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(4);
        column->SetChildForceExpandHeight(false);
        panel->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        ++nodes;
        for (int r = 0; r < kRows; ++r) {
            RectTransform* row = Node("Row", panel, {0, 80});
            row->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(8);
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
            Node("Icon", row, {80, 80})->gameObject()->AddComponent<Image>();
            Node("Name", row, {400, 80})->gameObject()->AddComponent<Text>()->SetText("Row " + std::to_string(r));
            RectTransform* button = Node("Buy", row, {200, 80});
            button->gameObject()->AddComponent<Image>();
            button->gameObject()->AddComponent<Button>()->onClick.AddListener([] { ++clicks; });
            Node("Label", button, {180, 60})->gameObject()->AddComponent<Text>()->SetText("<color=#FFCC00>Buy</color>");
            nodes += 5;
        }
    }
    Application::Frame(1.0 / 60);
    return nodes;
}

// Layout of every tree and one hit-test (RaycastAll lays the canvases out first), on the buy button
// of the tenth row of the topmost panel.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
    const int nodes = BuildTree();
    size_t hits = 0;
    for (auto _ : state) {
        auto results = EventSystem::RaycastAll({900, 1000});
        hits += results.size();
        benchmark::DoNotOptimize(results.data());
    }
    if (hits == 0) state.SkipWithError("the hit-test found nothing");
    state.counters["nodes"] = nodes;
    state.SetItemsProcessed(state.iterations() * nodes);
    Application::Reset();
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// A whole frame with a tap on a button: the input step routes the press and the release, each laid
// out and hit-tested afresh.
void BM_UiFrameWithTap(benchmark::State& state) {
    const int nodes = BuildTree();
    clicks = 0;
    for (auto _ : state) {
        Input::InjectTouch(0, TouchPhase::Began, {900, 1000});
        Input::InjectTouch(0, TouchPhase::Ended, {900, 1000});
        Application::Frame(1.0);  // a second apart: no double taps
    }
    if (clicks == 0) state.SkipWithError("the taps reached no button");
    state.counters["nodes"] = nodes;
    Application::Reset();
    Input::Reset();
    EventSystem::Reset();
}
BENCHMARK(BM_UiFrameWithTap)->Unit(benchmark::kMicrosecond);

void Walk(const Transform* t, float& sum) {
    sum += t->TransformPoint(Vector3::zero).x;
    for (size_t i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), sum);
}

// Floor: each node's world position from the engine core, without layout or hit-testing.
void BM_TransformWalkFloor(benchmark::State& state) {
    const int nodes = BuildTree();
    const Transform* root = GameObject::Find("Canvas")->transform();
    for (auto _ : state) {
        float sum = 0;
        Walk(root, sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = nodes;
    state.SetItemsProcessed(state.iterations() * nodes);
    Application::Reset();
}
BENCHMARK(BM_TransformWalkFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
