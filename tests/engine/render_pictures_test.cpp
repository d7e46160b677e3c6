// Pictures of sprites: SVG and PNG files from the resources folder, sliced and tiled images, the grey
// copy, and a picture that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "support/RenderSupport.h"

using namespace engine;
using render::Renderer;
namespace test = testing_support;

namespace {

// A resources folder of its own: an atlas whose sprites have PNG and SVG pictures, and a broken one
// (a PNG: the picture library keeps a few bytes of an SVG it cannot read).
struct RenderPictures : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("park-pictures-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Atlas" / "Test");
        std::ofstream(dir / "Atlas" / "Test.atlas.json") << R"({"sprites": [
            {"name": "frame", "size": [30, 30], "border": [10, 10, 10, 10]},
            {"name": "broken", "size": [64, 64]},
            {"name": "tile", "size": [30, 30]},
            {"name": "ring", "size": [100, 100]},
            {"name": "absent", "size": [64, 64]}]})";
        WriteFramePng(dir / "Atlas" / "Test" / "frame.png");
        std::filesystem::copy_file(dir / "Atlas" / "Test" / "frame.png", dir / "Atlas" / "Test" / "tile.png");
        std::ofstream(dir / "Atlas" / "Test" / "broken.png") << "\x89PNG this is not";
        std::ofstream(dir / "Atlas" / "Test" / "ring.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            << R"(<circle cx="50" cy="50" r="40" fill="#ff0000"/></svg>)";
        Settings::SetRaw(Settings::Layer::Override, "resources-dir", dir.string());
        Resources::UnloadAll();
        Application::Reset();
        EventSystem::Reset();
        Canvas::SetScreenSize({1080, 1920});
        renderer = Renderer::Offscreen(540, 960);
        root = test::MakeCanvas("UI", 0);
    }
    void TearDown() override {
        renderer.reset();
        Application::Reset();
        Settings::ClearLayer(Settings::Layer::Override);
        Resources::UnloadAll();
        std::filesystem::remove_all(dir);
    }
    // 30 x 30 pixels: a blue edge 10 pixels wide around a white middle.
    static void WriteFramePng(const std::filesystem::path& file) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        SDL_Rect middle{10, 10, 10, 10};
        SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    Image* ImageOf(const char* sprite, Vector2 size, Vector2 position = {0, 0}) {
        RectTransform* rt = test::Box(root, sprite, size, position, Color::white);
        Image* image = rt->gameObject()->GetComponent<Image>();
        image->SetSprite(Resources::LoadSprite(std::string("Atlas/Test:") + sprite));
        EXPECT_TRUE(image->sprite()) << sprite;
        return image;
    }
    render::FramePixels Draw() {
        renderer->DrawFrame();
        return renderer->Capture();
    }

    std::filesystem::path dir;
    std::unique_ptr<Renderer> renderer;
    RectTransform* root = nullptr;
};

const uint32_t kBlue = 0x0000FFFFu, kWhite = 0xFFFFFFFFu;

TEST_F(RenderPictures, ASlicedImageKeepsItsEdgesAndStretchesItsMiddle) {
    // 400 x 200 units, 200 x 100 pixels at 170..370 x 430..530; edges 10 units = 5 pixels.
    ImageOf("frame", {400, 200})->SetType(Image::Type::Sliced);
    const auto frame = Draw();
    EXPECT_EQ(frame.At(172, 480), kBlue);
    EXPECT_EQ(frame.At(270, 432), kBlue);
    EXPECT_EQ(frame.At(180, 480), kWhite);  // 10 pixels in: past the 5-pixel edge
    EXPECT_EQ(frame.At(270, 480), kWhite);
    EXPECT_EQ(frame.At(360, 520), kWhite);
    EXPECT_EQ(frame.At(368, 480), kBlue);
}

TEST_F(RenderPictures, ASimpleImageStretchesThePictureWhole) {
    ImageOf("frame", {400, 200});
    const auto frame = Draw();
    // The edge is a third of the picture: 66 pixels of 200 across.
    EXPECT_EQ(frame.At(200, 480), kBlue);
    EXPECT_EQ(frame.At(250, 480), kWhite);
}

TEST_F(RenderPictures, ATiledImageRepeatsThePictureAtItsOwnSize) {
    // 300 units square (150 pixels, 195..345 x 405..555); tiles of 30 units (15 pixels) from the
    // bottom left corner, a white middle of 5 pixels in each.
    ImageOf("tile", {300, 300})->SetType(Image::Type::Tiled);
    const auto frame = Draw();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(frame.At(195 + 15 * i + 7, 555 - 8), kWhite) << i;
        EXPECT_EQ(frame.At(195 + 15 * i + 1, 555 - 8), kBlue) << i;
        EXPECT_EQ(frame.At(195 + 7, 555 - 15 * i - 8), kWhite) << i;
    }
}

TEST_F(RenderPictures, AnSvgIsDrawnAtItsShownSizeAndGreyWithTheGreyMaterial) {
    ImageOf("ring", {400, 400}, {-250, 0});
    Image* grey = ImageOf("ring", {400, 400}, {250, 0});
    grey->SetMaterial("UI/Default-Grey");
    const auto frame = Draw();
    EXPECT_EQ(frame.At(145, 480), 0xFF0000FFu);  // the red disc's middle
    EXPECT_EQ(frame.At(145 - 95, 480 - 95), test::Rgba(Renderer::kBackground));  // its transparent corner
    const uint32_t g = frame.At(395, 480);
    EXPECT_EQ(g >> 24, (g >> 16) & 0xFF);
    EXPECT_EQ(g >> 24, (g >> 8) & 0xFF);
    EXPECT_NEAR(static_cast<int>(g >> 24), 76, 2);  // red's luminance
}

TEST_F(RenderPictures, APictureThatCannotBeReadIsLoggedOnceAndDrawnAsThePlaceholder) {
    LogCapture log;
    ImageOf("broken", {200, 200});
    auto frame = Draw();
    frame = Draw();
    EXPECT_EQ(log.Count(LogLevel::Error, "Atlas/Test:broken"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken.png"), 1u);
    const SDL_Color fill = render::kPlaceholderColor;
    EXPECT_EQ(frame.At(230, 440), test::Rgba(Color::FromBytes(fill.r, fill.g, fill.b)));
    EXPECT_EQ(renderer->pictures().failures().count("Atlas/Test:broken"), 1u);
}

TEST_F(RenderPictures, ASpriteWithoutAPictureIsAPlainShapeCountedAndLoggedOnceWithItsNode) {
    LogCapture log;
    ImageOf("absent", {400, 200});
    ImageOf("absent", {100, 100}, {0, 400});
    ImageOf("ring", {100, 100}, {0, -400});
    for (int i = 0; i < 2; ++i) {
        const auto frame = Draw();
        EXPECT_EQ(renderer->painter().placeholders(), 2);
        // One colour all across its middle: no name written in it, over a label or not.
        const SDL_Color fill = render::kPlaceholderColor;
        const uint32_t plain = test::Rgba(Color::FromBytes(fill.r, fill.g, fill.b));
        for (int x = 180; x <= 360; x += 2) {
            for (int y = 440; y <= 520; y += 4) ASSERT_EQ(frame.At(x, y), plain) << x << "," << y;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "sprite \"Atlas/Test:absent\" has no picture (asked for by UI/absent)"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(renderer->pictures().missing().count("Atlas/Test:absent"), 1u);
}

TEST_F(RenderPictures, TheShippedPicturesRead) {
    // Every picture under the shipped atlases reads, and so does every icon the build wrote: none
    // falls back to a placeholder.
    LogCapture log;
    int count = 0, icons = 0;
    Settings::ClearLayer(Settings::Layer::Override);
    const std::filesystem::path generated = render::Pictures::GeneratedDir();
    for (const std::filesystem::path& root : {std::filesystem::path(PARK_SOURCE_DIR "/resources"), generated}) {
        Settings::SetRaw(Settings::Layer::Override, "resources-dir", root.string());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".svg" && entry.path().extension() != ".png") continue;
            ++(root == generated ? icons : count);
            const std::string path = std::filesystem::relative(entry.path(), root).string();
            const render::Picture& p = renderer->pictures().ForTexture(path, 128, 128, false);
            EXPECT_FALSE(p.placeholder) << root / path;
            EXPECT_GT(p.width, 0) << root / path;
        }
    }
    EXPECT_GT(count, 10);
    EXPECT_GT(icons, 50) << "the icons of the icon table, in " << generated;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
