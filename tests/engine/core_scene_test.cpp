// Scene loads: persistent roots, deferred loads inside a frame, and the held-back async activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

std::vector<std::string> events;

// Puts the object's name into each event, so a test can tell which root woke or went away and in
// what order.
struct Noisy : Behaviour {
    void Awake() override { events.push_back("Awake " + name()); }
    void OnDestroy() override { events.push_back("OnDestroy " + name()); }
};

// Registers two small scenes, each of which builds one noisy root named after the scene, such as
// GameRoot for Game. Finding that root, or its events, tells whether the scene's builder has run.
struct CoreScene : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        events.clear();
        for (const char* name : {"Boot", "Game"}) {
            // Capturing the bare pointer is enough although the builder runs later, because the
            // names are string literals and live as long as the program.
            SceneManager::RegisterScene(name, [name](Scene&) {
                GameObject::Create(std::string(name) + "Root")->AddComponent<Noisy>();
            });
        }
    }
    void TearDown() override { Application::Reset(); }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Strings = std::vector<std::string>;

// Outside a frame a load takes effect before LoadScene returns, so the checks follow it directly
// with no frame run.
TEST_F(CoreScene, LoadKeepsPersistentRootsAndReplacesTheRest) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Noisy>();
    GameObject::Create("Child", keeper->transform());
    // The child goes along with its root, which is why it is still found under the keeper after
    // the load.
    Object::DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // raw pointer would dangle.
    Ref<GameObject> bootRoot = GameObject::Find("BootRoot");
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    // Drops the Awake events of the setup, so the next check sees the load alone.
    Take();

    ASSERT_TRUE(SceneManager::LoadScene("Game"));
    // The old scene is torn down before the new one is built, and the keeper has no OnDestroy
    // here.
    EXPECT_EQ(Take(), (Strings{"OnDestroy BootRoot", "Awake GameRoot"}));
    EXPECT_EQ(loaded, Strings{"Game"});
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_FALSE(bootRoot);
    EXPECT_EQ(GameObject::Find("Keeper/Child")->transform()->parent(), keeper->transform());
    EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    // Only GameRoot counts; the keeper now belongs to the persistent scene.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1u);

    // Only roots can be kept.
    LogCapture log;
    Object::DontDestroyOnLoad(GameObject::Find("Keeper/Child"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "root"), 1u);

    // An unknown name is refused before anything is unloaded, so the active scene stays as it was.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(CoreScene, LoadAskedDuringAFrameHappensAtItsEnd) {
    // Asks for the load once and then reads the active scene within the same Update, which must
    // still be the old one.
    struct Loader : Behaviour {
        void Update() override {
            if (!asked) {
                asked = true;
                SceneManager::LoadScene("Game");
                sceneDuringFrame = SceneManager::GetActiveScene().name();
            }
        }
        bool asked = false;
        std::string sceneDuringFrame;
    };
    SceneManager::LoadScene("Boot");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* loader = keeper->AddComponent<Loader>();
    // Without this the load would destroy the loader along with Boot, and the pointer read after
    // the frame would dangle.
    Object::DontDestroyOnLoad(keeper);
    Application::Frame(0.1);
    EXPECT_EQ(loader->sceneDuringFrame, "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

// Progress goes from 0 to 0.9 and waits there for permission. Until activation the old scene stays
// active and the new scene's builder has not run.
TEST_F(CoreScene, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Boot");
    auto op = SceneManager::LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    // Held back before the first frame, as a frame could otherwise activate the scene.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // 120 frames are two seconds, enough to show that the hold does not time out.
    for (int frame = 0; frame < 120; ++frame) {
        Application::Frame(1.0 / 60);
        ASSERT_FLOAT_EQ(op->progress(), 0.9f) << frame;
        ASSERT_FALSE(op->isDone());
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);

    op->SetAllowSceneActivation(true);
    // One frame is enough to activate: the old root goes and the new one appears in it.
    Application::Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("BootRoot"), nullptr);

    LogCapture log;
    // A failed request gives a null operation, so callers must check the result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 1u);
}

}  // namespace
