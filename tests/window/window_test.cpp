// The game in a real window (a virtual display in CI): booted, drawn, clicked with the mouse through
// the window's own events, and photographed.
#include <gtest/gtest.h>

#include <string>

#include "app/StartFailureScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "game/boot/LoadingPanel.h"
#include "support/GameTest.h"
#include "support/RenderSupport.h"

namespace {

using engine::render::Window;
namespace test = testing_support;

class WindowTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // No key or button held from an earlier test (the engine's reset leaves the input as it is).
        engine::Input::Reset();
        if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run";
        std::string error;
        window = Window::Open("Park", 540, 960, &error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        window.reset();
        GameTest::TearDown();
    }

    // Frames as the window runs them: events, the frame, the picture.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents();
            engine::Application::Frame(kFrame);
            window->Present();
        }
    }
    bool PlayUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Play(1);
        return done();
    }
    // The frame as it is drawn now (read before it is presented).
    engine::render::FramePixels Frame() {
        window->renderer().DrawFrame();
        return window->renderer().Capture();
    }
    // The window's pixel at the centre of a node.
    SDL_Point PixelAt(const char* path) {
        auto* rt = static_cast<engine::RectTransform*>(engine::UIScript::FindNode(path)->transform());
        const engine::Vector2 p = window->renderer().view().ToPixels(rt->worldCenter());
        return SDL_Point{static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // A click of the left mouse button at a window point, as the display would send it.
    void Click(SDL_Point at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdl());
        e.motion.x = at.x;
        e.motion.y = at.y;
        SDL_PushEvent(&e);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event b{};
            b.type = type;
            b.button.windowID = e.motion.windowID;
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = at.x;
            b.button.y = at.y;
            SDL_PushEvent(&b);
            Play(1);
        }
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, TheBootIsDrawnAndTheStartButtonTakesAMouseClick) {
    Set("language", "zh-CN");
    Boot();
    ASSERT_TRUE(PlayUntil([] {
        engine::GameObject* start = engine::UIScript::FindNode("LoadingPanel/StartBtn");
        return start && start->activeInHierarchy();
    }));
    Play(2);
    const engine::render::FramePixels frame = Frame();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    // The start button sits 300 units above the bottom, 480 x 140 units: pixels 150..390 x 775..845.
    const SDL_Point button = PixelAt("LoadingPanel/StartBtn");
    EXPECT_NEAR(button.x, 270, 1);
    EXPECT_NEAR(button.y, 810, 1);
    const uint32_t panel = frame.At(20, 800);  // the lower hill of the panel's picture
    EXPECT_NE(frame.At(160, 790), panel);
    EXPECT_EQ(frame.At(140, 790), panel);  // left of the button
    EXPECT_EQ(frame.At(270, 760), panel);  // above it
    // The Chinese title draws glyphs in its rectangle (900 x 200 units, 400 above the centre), on the
    // picture's plain sky.
    const uint32_t sky = frame.At(20, 400);
    EXPECT_GT(test::CountNot(frame, {150, 250, 240, 70}, sky), 300);
    EXPECT_EQ(test::CountNot(frame, {150, 340, 240, 70}, sky), 0);

    const std::string shot = (dataDir() / "boot.png").string();
    std::string error;
    window->renderer().DrawFrame();
    ASSERT_TRUE(window->renderer().SavePng(shot, &error)) << error;
    EXPECT_EQ(test::LoadPng(shot).width, 540);

    EXPECT_FALSE(UI::LoadingPanel::IsLoadDone());
    Click(button);
    EXPECT_TRUE(PlayUntil([] { return UI::LoadingPanel::IsLoadDone(); }));
}

TEST_F(WindowTest, AResizedWindowKeepsTheReferenceWholeAndClicksLandOnWhatIsDrawn) {
    SDL_SetWindowSize(window->sdl(), 800, 960);
    Play(3);  // the window's size change arrives as an event
    EXPECT_EQ(window->pixelWidth(), 800);
    EXPECT_FLOAT_EQ(engine::Canvas::screenSize().y, 1920);
    EXPECT_FLOAT_EQ(engine::Canvas::screenSize().x, 1600);
    EXPECT_EQ(engine::Screen::width(), 1600);

    engine::RectTransform* ui = test::MakeCanvas("Test", 0);
    engine::RectTransform* rt = test::Box(ui, "Button", {300, 200}, {500, 0}, engine::Color::blue);
    int clicks = 0;
    rt->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Play(2);
    const engine::render::FramePixels frame = Frame();
    // 1300 units across of 1600 is pixel 650; a half-size scale.
    EXPECT_EQ(frame.At(650, 480), 0x0000FFFFu);
    EXPECT_NE(frame.At(650 - 80, 480), 0x0000FFFFu);
    Click(SDL_Point{650 - 80, 480});
    EXPECT_EQ(clicks, 0);
    Click(SDL_Point{650 + 70, 480 + 45});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingTheWindowEndsThePump) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.windowID = SDL_GetWindowID(window->sdl());
    SDL_PushEvent(&key);
    window->PumpEvents();
    engine::Application::Frame(kFrame);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Input::kBackKey));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

TEST_F(WindowTest, AResizeKeepsTheFractionOfTheCanvasThatTheQualityGradeRenders) {
    // Each step: the render size the game asks for on the window's present canvas (none: 0), then
    // the window's new size, and the render size that follows.
    struct Step {
        const char* name;
        int gradeWidth, gradeHeight;
        int windowWidth, windowHeight;
        int renderWidth, renderHeight;
    };
    const Step steps[] = {
        {"the whole canvas follows the window", 0, 0, 600, 960, 1200, 1920},
        {"70 percent of 1200 x 1920, wider", 840, 1344, 800, 960, 1120, 1344},
        {"and back, still 70 percent", 0, 0, 540, 960, 756, 1344},
        {"taller: the canvas grows along the longer side", 0, 0, 540, 1200, 756, 1680},
        {"a grade of 50 percent chosen after the resize", 540, 1200, 800, 960, 800, 960},
        {"the whole canvas again", 1600, 1920, 540, 960, 1080, 1920},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.gradeWidth > 0) {
            engine::Screen::SetResolution(step.gradeWidth, step.gradeHeight, true);
            Play(1);
            ASSERT_EQ(engine::Screen::width(), step.gradeWidth) << "a frame without a resize keeps the game's size";
        }
        SDL_SetWindowSize(window->sdl(), step.windowWidth, step.windowHeight);
        Play(3);  // the window's size change arrives as an event
        EXPECT_EQ(window->pixelWidth(), step.windowWidth);
        EXPECT_EQ(engine::Screen::width(), step.renderWidth);
        EXPECT_EQ(engine::Screen::height(), step.renderHeight);
    }
}

TEST_F(WindowTest, TheStartFailurePageSaysWhyInTheDeviceLanguageUntilOkOrTheBackKey) {
    struct Case {
        const char* device;
        const char* title;
        const char* ok;
        bool byBackKey;
    };
    const Case cases[] = {
        {"zh-CN", "游戏无法启动", "好的", false},
        {"zh-TW", "遊戲無法啟動", "好的", true},
        {"en-US", "The game cannot start", "OK", false},
        {"fr-FR", "The game cannot start", "OK", false},  // a language the game has no texts for
    };
    const std::string reason = "the data folder /home/player/.local/share/park is in use by another game";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Set("language", c.device);
        {
            app::StartFailureScreen screen(reason);
            Play(2);
            auto text = [](const char* path) {
                engine::GameObject* node = engine::UIScript::FindNode(path);
                return node ? node->GetComponent<engine::Text>()->text() : std::string("(none)");
            };
            EXPECT_EQ(text("StartFailure/Title"), c.title);
            EXPECT_EQ(text("StartFailure/Message"), "T" + reason.substr(1));
            EXPECT_EQ(text("StartFailure/OkBtn/Text"), c.ok);
            const engine::render::FramePixels frame = Frame();
            const uint32_t back = frame.At(10, 10);
            // The reason is drawn, over the plain page; the button is green beside its label.
            EXPECT_GT(test::CountNot(frame, {45, 320, 450, 100}, back), 300);
            const SDL_Point ok = PixelAt("StartFailure/OkBtn");
            EXPECT_EQ(frame.At(ok.x - 110, ok.y), 0x76B86CFFu);
            EXPECT_FALSE(screen.done());
            if (c.byBackKey) {
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = SDLK_ESCAPE;
                key.key.windowID = SDL_GetWindowID(window->sdl());
                SDL_PushEvent(&key);
                Play(1);
            } else {
                Click(SDL_Point{ok.x - 100, ok.y + 20});
            }
            EXPECT_TRUE(screen.done());
        }
        EXPECT_EQ(engine::UIScript::FindNode("StartFailure"), nullptr) << "the page goes with the screen";
        Play(1);
    }
}

}  // namespace
