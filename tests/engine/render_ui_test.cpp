// The UI drawn off-screen: what the layout places shows at its pixels, in hit-testing order, tinted,
// faded, clipped and rotated as the tree says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/RenderSupport.h"

using namespace engine;
using render::Renderer;
namespace test = testing_support;

namespace {

// A 1080 x 1920 UI drawn at half size, as the window opens.
struct RenderUi : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        EventSystem::Reset();
        Canvas::SetScreenSize({1080, 1920});
        renderer = Renderer::Offscreen(540, 960);
        ASSERT_TRUE(renderer);
        root = test::MakeCanvas("UI", 0);
    }
    void TearDown() override {
        renderer.reset();
        Application::Reset();
    }
    render::FramePixels Draw() {
        renderer->DrawFrame();
        return renderer->Capture();
    }

    std::unique_ptr<Renderer> renderer;
    RectTransform* root = nullptr;
};

const uint32_t kBackground = test::Rgba(Renderer::kBackground);

TEST_F(RenderUi, ANodeShowsWhereTheLayoutPutsItAndNowhereElse) {
    // 400 x 200 units, its centre 300 units right of the screen's centre: pixels 320..520 x 430..530.
    test::Box(root, "Panel", {400, 200}, {300, 0}, Color::red);
    const auto frame = Draw();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_EQ(frame.At(420, 480), 0xFF0000FFu);
    EXPECT_EQ(frame.At(322, 432), 0xFF0000FFu);
    EXPECT_EQ(frame.At(518, 528), 0xFF0000FFu);
    EXPECT_EQ(frame.At(317, 480), kBackground);
    EXPECT_EQ(frame.At(420, 427), kBackground);
    EXPECT_EQ(frame.At(420, 533), kBackground);
    EXPECT_EQ(frame.At(10, 10), kBackground);
}

TEST_F(RenderUi, LaterCanvasesAndChildrenDrawOverEarlierOnes) {
    test::Box(root, "Back", {600, 600}, {0, 0}, Color::blue);
    RectTransform* front = test::MakeCanvas("Dialog", 5);
    test::Box(front, "Front", {200, 200}, {0, 0}, Color::green);
    // A canvas made later but sorted lower stays behind.
    RectTransform* under = test::MakeCanvas("Under", -1);
    test::Box(under, "Hidden", {1000, 1000}, {0, 0}, Color::red);
    const auto frame = Draw();
    EXPECT_EQ(frame.At(270, 480), 0x00FF00FFu);  // the top canvas in the middle
    EXPECT_EQ(frame.At(270 - 120, 480), 0x0000FFFFu);  // the first canvas around it
    EXPECT_EQ(frame.At(270 - 200, 480), 0xFF0000FFu);  // the lowest canvas at the edge
}

TEST_F(RenderUi, ColoursAreTintedAndFadedByCanvasGroups) {
    RectTransform* faded = test::Box(root, "Faded", {200, 200}, {-200, 0}, Color::white);
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    test::Box(faded, "Inner", {100, 100}, {0, 0}, Color(0, 0, 0, 1));
    RectTransform* hidden = test::Box(root, "Hidden", {200, 200}, {200, 0}, Color::red);
    hidden->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    test::Box(root, "HalfRed", {200, 200}, {0, 400}, Color(1, 0, 0, 0.5f));
    const auto frame = Draw();
    const uint32_t bg = kBackground;
    auto mix = [&](uint32_t over, float a, int shift) {
        const float o = static_cast<float>((over >> shift) & 0xFF), b = static_cast<float>((bg >> shift) & 0xFF);
        return static_cast<int>(std::lround(o * a + b * (1 - a)));
    };
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    const uint32_t white = frame.At(270 - 100 - 40, 480), black = frame.At(270 - 100, 480);
    for (int shift : {24, 16, 8}) {
        EXPECT_NEAR(channel(white, shift), mix(0xFFFFFFFFu, 0.5f, shift), 2) << shift;
        // Each graphic is faded on its own: the black square at half over the half-faded white one.
        EXPECT_NEAR(channel(black, shift), channel(white, shift) / 2, 2) << shift;
        EXPECT_NEAR(channel(frame.At(270, 480 - 200), shift), mix(0xFF0000FFu, 0.5f, shift), 2) << shift;
    }
    EXPECT_EQ(frame.At(270 + 100, 480), bg);  // a group at alpha 0 shows nothing
}

TEST_F(RenderUi, MasksClipWhatLiesBelowThem) {
    RectTransform* window = test::Box(root, "Window", {200, 200}, {0, 0}, Color::blue);
    window->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    test::Box(window, "Content", {800, 100}, {0, 0}, Color::green);
    const auto frame = Draw();
    EXPECT_EQ(frame.At(270, 480), 0x00FF00FFu);
    EXPECT_EQ(frame.At(270 + 60, 480), kBackground);  // beyond the mask's 100 pixels
    EXPECT_EQ(frame.At(270, 480 + 40), kBackground);  // the mask's own graphic is hidden
}

TEST_F(RenderUi, RotationAndScaleOfRectTransformsAreDrawn) {
    RectTransform* bar = test::Box(root, "Bar", {400, 40}, {0, 0}, Color::red);
    bar->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    RectTransform* big = test::Box(root, "Big", {100, 100}, {-400, -600}, Color::blue);
    big->SetLocalScale(Vector3(2, 2, 1));
    const auto frame = Draw();
    EXPECT_EQ(frame.At(270, 480 - 90), 0xFF0000FFu);  // standing upright
    EXPECT_EQ(frame.At(270 + 90, 480), kBackground);
    // 200 x 200 units on the screen around (140, 360): pixels 20..120 x 730..830.
    EXPECT_EQ(frame.At(25, 735), 0x0000FFFFu);
    EXPECT_EQ(frame.At(115, 825), 0x0000FFFFu);
    EXPECT_EQ(frame.At(125, 780), kBackground);
}

TEST_F(RenderUi, ChineseTextRendersGlyphsInsideItsRectangle) {
    RectTransform* label = test::Node(root, "Label", {600, 120}, {0, 0});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetText("欢迎来到公园");
    text->SetFontSize(60);
    text->SetColor(Color::white);
    text->SetAlignment(TextAnchor::MiddleCenter);
    const auto frame = Draw();
    // Pixels 120..420 x 450..510 hold the label.
    const int inside = test::CountNot(frame, {120, 450, 300, 60}, kBackground);
    // Six glyphs of 30 pixels: many strokes, yet far from a filled box.
    EXPECT_GT(inside, 600);
    EXPECT_LT(inside, 300 * 60 / 2);
    EXPECT_EQ(test::CountNot(frame, {0, 0, 540, 440}, kBackground), 0);
    EXPECT_EQ(test::CountNot(frame, {0, 520, 540, 440}, kBackground), 0);
}

TEST_F(RenderUi, RichTextColoursAndWrapsAtTheRectangle) {
    RectTransform* label = test::Node(root, "Label", {400, 400}, {0, 0});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetText("<color=#ff0000>red</color> words wrap onto more lines here");
    text->SetFontSize(50);
    text->SetColor(Color::white);
    const auto frame = Draw();
    // The label spans pixels 170..370 x 380..580; it starts top left in red.
    EXPECT_GT(test::CountColor(frame, {170, 380, 100, 40}, 0xFF0000FFu, 60), 20);
    // Wrapped: several lines carry ink, none beyond the right edge.
    EXPECT_GT(test::CountNot(frame, {170, 440, 200, 60}, kBackground), 50);
    EXPECT_EQ(test::CountNot(frame, {372, 380, 168, 200}, kBackground), 0);
}

TEST_F(RenderUi, FilledImagesShowTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> filled, empty;  // offsets from the image's centre, in pixels
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {{-40, 0}}, {{40, 0}}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {{40, 0}}, {{0, 0}, {-40, 0}}},
        {Image::FillMethod::Vertical, 0, 0.5f, {{0, 40}}, {{0, -40}}},  // pixels run down: +y is lower
        // From the bottom, clockwise (through the left first): a quarter is the lower left one.
        {Image::FillMethod::Radial360, 0, 0.25f, {{-30, 30}}, {{30, 30}, {30, -30}, {-30, -30}}},
        {Image::FillMethod::Radial360, 0, 0.75f, {{-30, 30}, {-30, -30}, {30, -30}}, {{30, 30}}},
        // From the bottom left corner, clockwise from the left edge: a half is the upper left triangle.
        {Image::FillMethod::Radial90, 0, 0.5f, {{-30, -10}}, {{30, 10}}},
        {Image::FillMethod::Radial180, 0, 0.5f, {{-30, 10}}, {{30, 10}}},
    };
    for (const Case& c : cases) {
        Application::Reset();
        renderer = Renderer::Offscreen(540, 960);
        root = test::MakeCanvas("UI", 0);
        RectTransform* rt = test::Box(root, "Fill", {200, 200}, {0, 0}, Color::red);
        Image* image = rt->gameObject()->GetComponent<Image>();
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const auto frame = Draw();
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " amount " + std::to_string(c.amount);
        for (auto [dx, dy] : c.filled) EXPECT_EQ(frame.At(270 + dx, 480 + dy), 0xFF0000FFu) << what << " at " << dx << "," << dy;
        for (auto [dx, dy] : c.empty) EXPECT_EQ(frame.At(270 + dx, 480 + dy), kBackground) << what << " at " << dx << "," << dy;
    }
}

TEST_F(RenderUi, ASpriteWithoutAPictureShowsAsAPlaceholderOfItsName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "no_such_picture";
    sprite->atlas = "Atlas/Missing";
    sprite->size = {200, 200};
    RectTransform* rt = test::Box(root, "Icon", {200, 200}, {0, 0}, Color::white);
    rt->gameObject()->GetComponent<Image>()->SetSprite(sprite);
    const auto frame = Draw();
    const uint32_t fill = frame.At(270 - 40, 480 - 40);
    EXPECT_NE(fill, kBackground);
    EXPECT_EQ(fill & 0xFF, 0xFFu);
    // The name is written inside: other colours along the middle row.
    EXPECT_GT(test::CountNot(frame, {180, 470, 180, 20}, fill), 10);
}

TEST_F(RenderUi, AScreenshotIsAPngOfTheFrame) {
    test::Box(root, "Panel", {400, 200}, {0, 0}, Color::red);
    renderer->DrawFrame();
    const auto file = std::filesystem::temp_directory_path() / ("park-render-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer->SavePng(file, &error)) << error;
    const auto back = test::LoadPng(file);
    std::filesystem::remove(file);
    ASSERT_EQ(back.width, 540);
    ASSERT_EQ(back.height, 960);
    EXPECT_EQ(back.At(270, 480), 0xFF0000FFu);
    EXPECT_EQ(back.At(5, 5), kBackground);
    // A folder that does not exist: an error, no file.
    EXPECT_FALSE(renderer->SavePng("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace

TEST_F(RenderUi, ARawImageDrawsItsMadeTextureTopRowUpAndItsNewPixelsOnceApplied) {
    // 2 x 2 pixels: the bottom row red, the top row blue, drawn over 400 x 400 units (200 pixels).
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->FillBlock(0, 0, 2, 1, Color32{255, 0, 0, 255});
    texture->FillBlock(0, 1, 2, 1, Color32{0, 0, 255, 255});
    RectTransform* rt = test::Node(root, "Code", {400, 400}, {0, 0});
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture);
    auto frame = Draw();
    EXPECT_EQ(frame.At(270, 400), 0x0000FFFFu);  // upper half of the screen's picture
    EXPECT_EQ(frame.At(270, 560), 0xFF0000FFu);
    texture->FillBlock(0, 0, 2, 2, Color32{0, 255, 0, 255});
    texture->Apply();
    frame = Draw();
    EXPECT_EQ(frame.At(270, 400), 0x00FF00FFu);
    // Undecodable downloaded bytes draw as the placeholder of the texture's name, never as nothing.
    LogCapture log;
    raw->SetTexture(Texture2D::FromEncoded({1, 2, 3}, "ADImage1"));
    frame = Draw();
    EXPECT_NE(frame.At(270, 480), kBackground);
    EXPECT_EQ(log.Count(LogLevel::Error, "ADImage1"), 1u);
}
