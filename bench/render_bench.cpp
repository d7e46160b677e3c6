// Cost of drawing a frame off-screen (target: under 4 ms of CPU): the main board as a player sees it,
// about 2,000 UI nodes (a top bar of currencies, a scrolled list of land rows behind a mask, tabs and
// buttons, pictures and texts, Chinese and Latin), over the park's ground with 200 animal markers and
// 40 land shapes, at the window's 540 x 960 pixels. Beside it, the floor it is measured against in the
// same run: clearing and presenting an empty frame of the same target.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldShapes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

RectTransform* Node(const char* name, Transform* parent, Vector2 size, Vector2 position) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* Picture(const char* name, Transform* parent, Vector2 size, Vector2 position, const char* sprite,
               Image::Type type = Image::Type::Simple) {
    Image* image = Node(name, parent, size, position)->gameObject()->AddComponent<Image>();
    image->SetSprite(Resources::LoadSprite(sprite));
    image->SetType(type);
    return image;
}

Text* Label(const char* name, Transform* parent, Vector2 size, Vector2 position, std::string text, int fontSize) {
    Text* label = Node(name, parent, size, position)->gameObject()->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

// The board and the park; returns the UI node count.
int BuildScene() {
    Application::Reset();
    Canvas::SetScreenSize({1080, 1920});
    int nodes = 0;
    RectTransform* board = Node("MainBoard", nullptr, {0, 0}, {0, 0});
    board->gameObject()->AddComponent<Canvas>();
    ++nodes;
    const char* currencies[] = {"Atlas/Sprites:Coin1", "Atlas/Sprites:Love1", "Atlas/Sprites:Power1", "Atlas/Sprites:Diamond1"};
    for (int i = 0; i < 4; ++i) {
        const Vector2 at(-390 + 260 * i, 880);
        Picture("Bar", board, {240, 80}, at, "Atlas/Common:btn", Image::Type::Sliced)->SetColor(Color(0, 0, 0, 0.4f));
        Picture("Icon", board, {72, 72}, at + Vector2(-80, 0), currencies[i]);
        Label("Value", board, {150, 60}, at + Vector2(40, 0), "1.25万", 40);
        nodes += 3;
    }
    // The list of lands behind its mask, scrolled part way: most rows lie outside and are clipped.
    RectTransform* list = Node("Lands", board, {1000, 1100}, {0, -200});
    list->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.2f));
    list->gameObject()->AddComponent<Mask>();
    RectTransform* content = Node("Content", list, {1000, 0}, {0, 0});
    nodes += 2;
    for (int r = 0; nodes < 1960; ++r) {
        Image* row = Picture("Row", content, {960, 160}, {0, 400 - 170.0f * r}, "Atlas/Common:land_row", Image::Type::Sliced);
        Transform* t = row->transform();
        Picture("Icon", t, {120, 120}, {-390, 0}, "Atlas/Sprites:Coin1");
        Label("Name", t, {400, 60}, {-80, 30}, "第" + std::to_string(r + 1) + "块地 Land " + std::to_string(r + 1), 40);
        Label("Earn", t, {400, 50}, {-80, -35}, "<color=#2a7a1f>+" + std::to_string(120 * (r + 1)) + "</color>/s", 34);
        Image* bar = Picture("Progress", t, {300, 20}, {-80, -70}, "Atlas/Loading:loading_bar", Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillAmount(0.3f + 0.05f * (r % 10));
        Picture("Upgrade", t, {220, 100}, {340, 0}, "Atlas/Common:btn_green", Image::Type::Sliced);
        Label("UpgradeText", t, {200, 80}, {340, 0}, "升级", 44);
        nodes += 8;
    }
    for (int i = 0; i < 5; ++i) {
        Picture("Tab", board, {200, 120}, {-420.0f + 210.0f * static_cast<float>(i), -860}, i == 0 ? "Atlas/Common:tab_on" : "Atlas/Common:tab_off",
                Image::Type::Sliced);
        Label("TabText", board, {180, 80}, {-420.0f + 210.0f * static_cast<float>(i), -860}, "商店", 40);
        nodes += 2;
    }
    while (nodes < 2000) {
        Picture("Spark", board, {30, 30}, {-500.0f + 25 * (nodes % 40), 700}, "Atlas/Sprites:Love1");
        ++nodes;
    }

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->transform()->SetPosition({0, 60, -50});
    camera->transform()->SetEulerAngles({45, 0, 0});
    camera->AddComponent<Camera>();
    for (int a = 0; a < 40; ++a) {
        GameObject* land = GameObject::Create("Land");
        land->transform()->SetPosition({-60.0f + 15 * (a % 8), 0, -10.0f + 15 * (a / 8)});
        auto* shape = land->AddComponent<WorldShape>();
        shape->size = {12, 12};
        shape->color = Color(0.6f, 0.45f + 0.01f * a, 0.3f, 1);
    }
    for (int m = 0; m < 200; ++m) {
        GameObject* animal = GameObject::Create("Animal");
        animal->transform()->SetPosition({-60.0f + 0.6f * m, 0, -5.0f + 0.35f * (m % 100)});
        auto* marker = animal->AddComponent<WorldMarker>();
        marker->color = Color(0.9f, 0.3f + 0.003f * m, 0.2f, 1);
        marker->size = 3;
        if (m % 2 == 0) marker->sprite = Resources::LoadSprite("Atlas/Sprites:Love1");
    }
    return nodes;
}

void BM_DrawMainBoardAndPark(benchmark::State& state) {
    const int nodes = BuildScene();
    auto renderer = render::Renderer::Offscreen(540, 960);
    renderer->DrawFrame();  // pictures and texts made once, as a running game has them
    for (auto _ : state) {
        renderer->DrawFrame();
        SDL_RenderPresent(renderer->painter().sdl());
    }
    state.counters["ui_nodes"] = nodes;
    state.counters["markers"] = 200;
    state.counters["draw_calls"] = renderer->painter().drawCalls();
    Application::Reset();
}
BENCHMARK(BM_DrawMainBoardAndPark)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    Application::Reset();
    auto renderer = render::Renderer::Offscreen(540, 960);
    for (auto _ : state) {
        renderer->painter().BeginFrame();
        renderer->painter().Clear(render::Renderer::kBackground);
        renderer->painter().Flush();
        SDL_RenderPresent(renderer->painter().sdl());
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
