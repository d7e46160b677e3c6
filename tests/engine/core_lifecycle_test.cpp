// Lifecycle of behaviours, the hierarchy, deferred destruction and Ref handles.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

// Recorder hooks append here, and the tests compare the whole list, so an extra hook fails as
// surely as a missing or misplaced one. A test builds objects, drives them through Application
// calls and drains the list with Take, so each check sees just what happened since the last. Being
// global, the list can still be read after the Recorder that wrote to it is destroyed.
std::vector<std::string> events;

struct Recorder : Behaviour {
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(1)" : "Pause(0)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(1)" : "Focus(0)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // With prefix "c" the Update hook is noted as "c:Update"; with no prefix it is plain "Update".
    void Note(const char* hook) { events.push_back(prefix.empty() ? hook : prefix + ":" + hook); }
    // Set after AddComponent returns, so on an active object Awake and OnEnable are already noted
    // without it.
    std::string prefix;
};

struct CoreLifecycle : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        // Cleared after Reset, so whatever hooks note while old objects are torn down is dropped
        // too.
        events.clear();
    }
    void TearDown() override { Application::Reset(); }
    // Hands over the list and leaves it empty in one move.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Strings = std::vector<std::string>;

TEST_F(CoreLifecycle, HooksInOrder) {
    // Both pointers are filled by the first step, so the later lambdas must capture them by
    // reference; a copy would stay null. After the destroying frame they dangle, and no later step
    // uses them.
    GameObject* go = nullptr;
    Recorder* rec = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        Strings expected;
    };
    // Each step starts from the state the one before it left, so rows cannot be reordered or
    // removed freely. The destroying frame expects Update without Start, which shows that Start is
    // not repeated after disabling or deactivating. It also shows that an object marked for
    // destruction still gets its last full frame.
    const std::vector<Step> steps = {
        {"add to active object", [&] { go = GameObject::Create("A"); rec = go->AddComponent<Recorder>(); },
         {"Awake", "OnEnable"}},
        {"first frame", [] { Application::Frame(0.1); }, {"Start", "Update", "LateUpdate"}},
        {"second frame", [] { Application::Frame(0.1); }, {"Update", "LateUpdate"}},
        {"disable", [&] { rec->SetEnabled(false); }, {"OnDisable"}},
        {"frame while disabled", [] { Application::Frame(0.1); }, {}},
        {"enable again", [&] { rec->SetEnabled(true); }, {"OnEnable"}},
        {"deactivate object", [&] { go->SetActive(false); }, {"OnDisable"}},
        {"frame while inactive", [] { Application::Frame(0.1); }, {}},
        {"broadcasts reach inactive but awake behaviours", [] { Application::Pause(true); }, {"Pause(1)"}},
        {"activate object", [&] { go->SetActive(true); }, {"OnEnable"}},
        {"resume", [] { Application::Pause(false); }, {"Pause(0)"}},
        {"focus lost", [] { Application::Focus(false); }, {"Focus(0)"}},
        {"quit", [] { Application::Quit(); }, {"Quit"}},
        {"quit is broadcast once", [] { Application::Quit(); }, {}},
        {"destroy waits for the frame's end", [&] { Object::Destroy(go); }, {}},
        {"destroying frame", [] { Application::Frame(0.1); },
         {"Update", "LateUpdate", "OnDisable", "OnDestroy"}},
        {"gone", [] { Application::Frame(0.1); Application::Pause(true); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        // Take empties the list even when the comparison fails, so one wrong step does not spoil
        // the next.
        EXPECT_EQ(Take(), step.expected) << step.what;
    }
}

TEST_F(CoreLifecycle, InactiveAndDisabledBehavioursWaitForActivation) {
    GameObject* go = GameObject::Create("A");
    // Deactivated before the component is added; on an active object Awake would run inside
    // AddComponent.
    go->SetActive(false);
    auto* rec = go->AddComponent<Recorder>();
    Application::Frame(0.1);
    EXPECT_EQ(Take(), Strings{});

    // Awake runs on activation even for a disabled behaviour; Start waits until it is enabled.
    rec->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), Strings{"Awake"});
    Application::Frame(0.1);
    EXPECT_EQ(Take(), Strings{});
    rec->SetEnabled(true);
    Application::Frame(0.1);
    // OnEnable comes from SetEnabled and the other three from the frame; one Take collects both.
    EXPECT_EQ(Take(), (Strings{"OnEnable", "Start", "Update", "LateUpdate"}));

    // A behaviour never awoken gets no OnDestroy.
    GameObject* sleeper = GameObject::Create("B");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>()->prefix = "B";
    Object::DestroyImmediate(sleeper);
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(CoreLifecycle, UpdateRunsInCreationOrderAndSkipsInactiveChildren) {
    GameObject* parent = GameObject::Create("P");
    // Neither alphabetical nor reversed, so an order by name would fail the check below.
    for (const char* name : {"c", "a", "b"}) {
        GameObject::Create(name, parent->transform())->AddComponent<Recorder>()->prefix = name;
    }
    GameObject* late = GameObject::Create("late");
    late->AddComponent<Recorder>()->prefix = "late";
    Application::Frame(0.1);
    Take();

    parent->transform()->GetChild(1)->gameObject()->SetActive(false);  // "a"
    // Drops the OnDisable of "a", so the next check holds the frame's hooks alone.
    Take();
    Application::Frame(0.1);
    // Every Update comes before the first LateUpdate; the two are separate passes over the
    // objects.
    EXPECT_EQ(Take(), (Strings{"c:Update", "b:Update", "late:Update", "c:LateUpdate", "b:LateUpdate", "late:LateUpdate"}));

    // Deactivating the parent disables the whole subtree, children in sibling order.
    parent->SetActive(false);
    // "a" was already inactive and gets no second OnDisable.
    EXPECT_EQ(Take(), (Strings{"c:OnDisable", "b:OnDisable"}));
    EXPECT_FALSE(parent->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    // The child's own flag stays true, as only the parent was switched off.
    EXPECT_TRUE(parent->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(CoreLifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        void Update() override {
            // Without the flag, the second frame would add another Recorder and its Awake and
            // OnEnable would join the expected list.
            if (!done) {
                done = true;
                gameObject()->AddComponent<Recorder>();
            }
        }
        bool done = false;
    };
    GameObject::Create("A")->AddComponent<Spawner>();
    Application::Frame(0.1);
    // Awake and OnEnable run inside AddComponent, but the new behaviour gets not even LateUpdate
    // in the frame that added it.
    EXPECT_EQ(Take(), (Strings{"Awake", "OnEnable"}));
    Application::Frame(0.1);
    EXPECT_EQ(Take(), (Strings{"Start", "Update", "LateUpdate"}));
}

TEST_F(CoreLifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Thrower>();
    // Created after the throwing object, so its Update is reached only if the exception does not
    // end the pass.
    GameObject::Create("good")->AddComponent<Recorder>();
    Application::Frame(0.1);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1u);
    // The log has to name the object as well as carry the exception's text.
    EXPECT_EQ(log.Count(LogLevel::Error, "bad"), 1u);
    EXPECT_EQ(Take(), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(CoreLifecycle, DestroyIsDeferredAndRefsReadNullAfterward) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    auto* rec = child->AddComponent<Recorder>();
    Ref<GameObject> rootRef = root;
    Ref<GameObject> childRef = child;
    Ref<Recorder> recRef = rec;
    // A handle to a derived type converts to one of its base and goes null along with it.
    Ref<Behaviour> asBase = recRef;
    Application::Frame(0.1);
    Take();

    Object::Destroy(root);
    // Destroy has only marked the root; until the frame ends, handles and objects work as before.
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(root->destroyPending());
    EXPECT_EQ(childRef->name(), "child");

    Application::Frame(0.1);
    // The Recorder sits on the child, so these hooks show that destroying the root takes its
    // subtree along.
    EXPECT_EQ(Take(), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(asBase);
    // Following a dead handle throws instead of touching a destroyed object.
    EXPECT_THROW(childRef->name(), NullReferenceError);
    EXPECT_EQ(Ref<GameObject>().get(), nullptr);

    // A new object in a reused slot is not reachable through an old handle.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(CoreLifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>();
    Ref<Recorder> ref = rec;
    Application::Frame(0.1);
    Take();
    // Unlike Destroy, this runs OnDisable and OnDestroy before it returns, with no frame needed.
    Object::DestroyImmediate(rec);
    EXPECT_EQ(Take(), (Strings{"OnDisable", "OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Application::Frame(0.1);
    EXPECT_EQ(Take(), Strings{});

    LogCapture log;
    Object::Destroy(go->transform());
    // Destruction waits for the frame's end, so the object's survival means something only after
    // this frame.
    Application::Frame(0.1);
    EXPECT_EQ(log.Count(LogLevel::Error, "transform"), 1u);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(CoreLifecycle, HierarchyPathsSiblingsAndLookups) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* panel = GameObject::Create("Panel", ui->transform());
    GameObject* button = GameObject::Create("Button", panel->transform());
    GameObject* other = GameObject::Create("Other", ui->transform());
    auto* rec = button->AddComponent<Recorder>();

    EXPECT_EQ(ui->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(ui->transform()->Find("Panel/Missing"), nullptr);
    // An empty path means the transform itself, while a missing one gives null.
    EXPECT_EQ(ui->transform()->Find(""), ui->transform());
    EXPECT_EQ(button->transform()->GetPath(), "UI/Panel/Button");
    EXPECT_EQ(button->transform()->root(), ui->transform());
    EXPECT_TRUE(button->transform()->IsChildOf(ui->transform()));
    // Without a leading slash the path may start below a root; with one it must start at a root,
    // so "/Panel" finds nothing although a Panel exists.
    EXPECT_EQ(GameObject::Find("Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/UI/Panel"), panel);
    EXPECT_EQ(GameObject::Find("/Panel"), nullptr);
    EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), rec);
    // The search begins at the component's own object, hence the button's transform and not the
    // panel's.
    EXPECT_EQ(rec->GetComponentInParent<Transform>(), button->transform());

    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(ui->transform()->GetChild(0), other->transform());
    // Other moved from index 1 to 0 and pushed the panel from 0 to 1.
    EXPECT_EQ(panel->transform()->GetSiblingIndex(), 1);

    // Inactive objects are skipped by lookups unless asked for.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);
    EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(ui->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // Transform::Find ignores the active state, unlike GameObject::Find above.
    EXPECT_EQ(ui->transform()->Find("Panel/Button"), button->transform());

    // Moving under an active parent activates; a cycle is refused.
    button->transform()->SetParent(other->transform());
    // The button's own flag was never cleared; only the inactive panel above it had kept it off.
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_TRUE(rec->isActiveAndEnabled());
    LogCapture log;
    // The button now sits under Other, which sits under UI, so this would make UI its own
    // ancestor. The call logs one error and leaves the parent as it was.
    ui->transform()->SetParent(button->transform());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(ui->transform()->parent(), nullptr);

    // Back to a root of the scene.
    button->transform()->SetParent(nullptr);
    EXPECT_EQ(button->transform()->parent(), nullptr);
    EXPECT_EQ(button->scene(), ui->scene());
    EXPECT_EQ(GameObject::Find("/Button"), button);
}

}  // namespace
