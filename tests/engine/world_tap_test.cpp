// Script taps on world objects: at the collider's centre as the main camera shows it, through the
// frame loop as a finger, and refused when nothing could be tapped there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScript.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

// What a world camera's tap test sees in the frame a finger goes down: where, whether the pointer
// is over the UI, and what the ray from the camera through that point hits.
struct TapProbe : Behaviour {
    // One entry for each frame in which a finger goes down: the path of the object hit, or
    // "nothing". A test can so tell a tap that missed from a finger that did not come down, which
    // leaves the list empty.
    std::vector<std::string> hits;
    int downs = 0;
    bool overUi = false;
    void Update() override {
        // The count is tested first, since there is no touch 0 to read without a finger. The phase
        // test lets one frame of a tap through: the frame in which the finger lifts also has a
        // touch, but its phase is Ended.
        if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return;
        ++downs;
        overUi = !EventSystem::RaycastAll(Input::mousePosition()).empty();
        const Vector2 at = Input::GetTouch(0).position;
        RaycastHit hit;
        // The touch position is in the pointer's units while the ray wants the camera's pixels,
        // and the two differ once the game renders at another resolution than the screen.
        if (Physics::Raycast(Camera::main()->ScreenPointToRay(Camera::PointerToScreen(at)), 1000, Physics::kAllLayers, hit))
            hits.push_back(hit.collider->transform()->GetPath());
        else
            hits.push_back("nothing");
    }
};

// Counts the presses that reach it.
struct PressCounter : Behaviour {
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// Goes away when pressed, as a taken heart does.
struct GoneWhenPressed : Behaviour {
    void OnMouseDown() override { Object::Destroy(gameObject()); }
};

// A scene laid out so that its numbers can be worked out by hand: the ball sits at the origin,
// where the camera looks, and so shows at the middle of a 1000 x 500 screen, (500, 250). The other
// objects are the ways a tap can go differently: a shared name, a collider on a child, no
// collider, out of view and behind the camera.
class WorldTap : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Input::Reset();
        EventSystem::Reset();
        // The size is set twice, for the screen settings and for the canvas. The two must agree
        // for a pointer position to mean the same point to the camera and to the UI.
        Settings::SetRaw(Settings::Layer::Override, "screen.width", "1000");
        Settings::SetRaw(Settings::Layer::Override, "screen.height", "500");
        Canvas::SetScreenSize({1000, 500});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->AddComponent<Camera>()->SetFieldOfView(60);
        cam->transform()->SetPosition({0, 10, -10});
        cam->transform()->SetEulerAngles({45, 0, 0});  // looking at the origin
        probe = cam->AddComponent<TapProbe>();

        GameObject* field = GameObject::Create("Field");
        ball = GameObject::Create("Ball", field->transform());
        ball->AddComponent<SphereCollider>()->radius = 1;
        // Both rocks have the same name, so their order of creation decides the index: Rock[0] is
        // at x -3 and Rock[1] at x 3.
        for (float x : {-3.0f, 3.0f}) {
            GameObject* rock = GameObject::Create("Rock", field->transform());
            rock->transform()->SetPosition({x, 0, 0});
            rock->AddComponent<BoxCollider>();
        }
        // A collider on a child only.
        GameObject* tree = GameObject::Create("Tree", field->transform());
        tree->transform()->SetPosition({0, 0, 4});
        GameObject* trunk = GameObject::Create("Trunk", tree->transform());
        // The centre is one unit above the trunk's own origin, so the point to aim at is (0, 1, 4)
        // and not the tree's position (0, 0, 4).
        trunk->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
        GameObject::Create("Sign", field->transform())->transform()->SetPosition({1, 0, 1});
        GameObject* far = GameObject::Create("Far", field->transform());
        far->transform()->SetPosition({100, 0, 0});
        far->AddComponent<SphereCollider>();
        GameObject* behind = GameObject::Create("Behind", field->transform());
        // Ten units behind the camera at its own height. The view direction is (0, -0.71, 0.71),
        // so the depth is about -7: a projection that ignored the sign could still put it on the
        // screen.
        behind->transform()->SetPosition({0, 10, -20});
        behind->AddComponent<SphereCollider>();

        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        panel = GameObject::Create<RectTransform>("Panel", canvas->transform());
        static_cast<RectTransform*>(panel->transform())->SetSizeDelta({100, 100});
        panel->AddComponent<Image>();
        // The panel covers the middle of the screen, 450..550 by 200..300, right over the ball. It
        // stays off until a test wants the UI in the way.
        panel->SetActive(false);
    }
    // The screen size and the override settings are put back by hand because they are not objects
    // of the scene, and later tests in the same process would otherwise start with them.
    void TearDown() override {
        Application::Reset();
        Input::Reset();
        EventSystem::Reset();
        Canvas::SetScreenSize({1080, 1920});
        Settings::ClearLayer(Settings::Layer::Override);
    }
    TapProbe* probe = nullptr;
    GameObject* ball = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(WorldTap, AFingerGoesDownForOneFrameWhereTheCameraShowsTheCollider) {
    struct Case {
        const char* path;
        const char* result;  // prefix of what the tap says
        const char* hit;     // what the probe's ray hit; null: no finger went down
    } cases[] = {
        {"Ball", "tapped Field/Ball at (500, 250)", "Field/Ball"},
        {"Field/Rock[1]", "tapped Field/Rock", "Field/Rock"},
        {"Tree", "tapped Field/Tree at", "Field/Tree/Trunk"},
        {"Sign", "not clicked: Field/Sign has no collider to tap", nullptr},
        {"Far", "not clicked: Field/Far is off the screen", nullptr},
        {"Behind", "not clicked: Field/Behind is off the screen", nullptr},
        {"Nowhere", "not clicked: not found", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The cases share one scene and one probe, so what the last tap recorded has to go first.
        probe->hits.clear();
        probe->downs = 0;
        const std::string said = UIScript::Tap(c.path).ToString();
        // rfind with position 0 can match at the start only, which makes this a test for a prefix.
        // The cases leave out coordinates that are not round numbers.
        EXPECT_EQ(said.rfind(c.result, 0), 0u) << said;
        // Tap has already run the frame in which the finger goes down, so this one lifts it. After
        // a refused tap it gives a finger queued by mistake the chance to show up in the probe.
        Application::Frame(1.0 / 60);
        if (!c.hit) {
            EXPECT_EQ(probe->downs, 0);
            continue;
        }
        ASSERT_EQ(probe->hits.size(), 1u);
        EXPECT_EQ(probe->hits[0], c.hit);
        EXPECT_FALSE(probe->overUi);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "lifted on the next frame";
        Application::Frame(1.0 / 60);
        EXPECT_EQ(Input::touchCount(), 0);
    }
    // The second rock of the path is the one at x 3: right of the centre.
    const TapResult second = UIScript::Tap("Field/Rock[1]");
    EXPECT_GT(second.at.x, 500);
    Application::Frame(1.0 / 60);
}

TEST_F(WorldTap, AWorldObjectUnderTheUiIsNotTapped) {
    panel->SetActive(true);
    const std::string said = UIScript::Tap("Ball").ToString();
    // The refusal names both the target and what covers it, and the probe then confirms that no
    // finger was sent.
    EXPECT_EQ(said, "not clicked: Field/Ball is under Canvas/Panel");
    Application::Frame(1.0 / 60);
    EXPECT_EQ(probe->downs, 0);
    // Beside the panel the rocks still take taps.
    EXPECT_TRUE(UIScript::Tap("Field/Rock[0]").clicked);
}

TEST_F(WorldTap, TheTapLandsOnTheSameObjectWhenTheGameRendersSmaller) {
    // Half the width is now pixel 300 while the pointer still counts to 1000. Taken as a pixel,
    // the pointer's x of 500 would lie far to the right of the middle and the ray would miss the
    // ball.
    Screen::SetResolution(600, 300, true);
    const TapResult result = UIScript::Tap("Ball");
    ASSERT_TRUE(result.clicked) << result.reason;
    EXPECT_NEAR(result.at.x, 500, 1e-2) << "in the pointer's units";
    EXPECT_NEAR(result.at.y, 250, 1e-2);
    // No frame is run here after the tap: the probe's entry comes from the frame that Tap runs
    // itself.
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_EQ(probe->hits[0], "Field/Ball");
}

TEST_F(WorldTap, AFingerAndTheMouseButtonEachPressTheObjectUnderThemOnceAndNotThroughTheUi) {
    PressCounter* counter = ball->AddComponent<PressCounter>();
    ASSERT_TRUE(UIScript::Tap("Ball").clicked);
    Application::Frame(1.0 / 60);
    EXPECT_EQ(counter->presses, 1) << "a finger touching down presses it, once";
    Input::InjectMouseButton(0, true, {500, 250});
    Application::Frame(1.0 / 60);
    // The button has to come up again, or the later press over the panel would be no new press and
    // would prove nothing.
    Input::InjectMouseButton(0, false, {500, 250});
    Application::Frame(1.0 / 60);
    EXPECT_EQ(counter->presses, 2) << "the left button presses it, once";
    // Over the interface neither reaches the world.
    panel->SetActive(true);
    Input::InjectTouch(7, TouchPhase::Began, {500, 250});
    Application::Frame(1.0 / 60);
    Input::InjectTouch(7, TouchPhase::Ended, {500, 250});
    // The mouse goes down in the frame in which the finger lifts, so the two kinds of press are
    // tried one after the other at the same point. The count staying at 2 covers both.
    Input::InjectMouseButton(0, true, {500, 250});
    Application::Frame(1.0 / 60);
    Input::InjectMouseButton(0, false, {500, 250});
    Application::Frame(1.0 / 60);
    EXPECT_EQ(counter->presses, 2);
}

TEST_F(WorldTap, AnObjectThatGoesAwayWhenPressedIsStillNamedAsTapped) {
    ball->AddComponent<GoneWhenPressed>();
    // The ball is destroyed by the press that Tap itself delivers, so the path in the result
    // cannot be read from the object afterwards.
    EXPECT_EQ(UIScript::Tap("Ball").ToString(), "tapped Field/Ball at (500, 250)");
    Application::Frame(1.0 / 60);
    EXPECT_EQ(UIScript::Tap("Ball").ToString(), "not clicked: not found");
}

}  // namespace
