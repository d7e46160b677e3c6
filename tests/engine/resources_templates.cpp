// Templates: loading, instantiating, copying live objects, dumps and the errors of malformed files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

using namespace engine;

namespace {

// Serves mainly as the target of references; a node may carry several of them, which are then told
// apart by index.
struct TestLabel : Behaviour {
    std::string text;
    Color color = Color::white;
    void Serialize(Fields& f) override {
        f("text", text);
        f("color", color);
    }
};

struct Reward {
    std::string item;
    int count = 0;
    void Serialize(Fields& f) {
        f("item", item);
        f("count", count);
    }
};

// Covers the kinds of reference a field can hold: to a component, to another object, to its own
// object, to a list of components and to a sprite.
struct TestBlinker : Behaviour {
    float interval = 0.5f;
    Ref<TestLabel> label;
    Ref<GameObject> panel;
    Ref<GameObject> self;
    std::vector<Ref<TestLabel>> labels;
    Reward reward;
    SpriteRef icon;
    // What Awake saw.
    float awakeInterval = -1.0f;
    bool awakeHadLabel = false;

    void Serialize(Fields& f) override {
        f("interval", interval);
        f("label", label);
        f("panel", panel);
        f("self", self);
        f("labels", labels);
        f("reward", reward);
        f("icon", icon);
    }
    // Takes a snapshot of what was set by the time of waking. The two snapshot members are not in
    // Serialize, so a copy cannot inherit them: they show what its own Awake saw, or the initial
    // -1 and false if it never ran.
    void Awake() override {
        awakeInterval = interval;
        awakeHadLabel = static_cast<bool>(label);
    }
};

struct TestClicker : Behaviour {
    Ref<TestLabel> target;
    int clicks = 0;
    bool awoken = false;
    void Serialize(Fields& f) override {
        f("target", target);
        f("clicks", clicks);
    }
    // The flag is not serialized, so a copy starts with false and turns true only through its own
    // Awake.
    void Awake() override { awoken = true; }
};

// A component the registry does not know.
struct Unregistered : Component {};

// The quoted name is what a template's "type" must say. Unregistered has no such line, which is
// why a copy has to leave it out.
ENGINE_REGISTER_COMPONENT(TestLabel, "TestLabel");
ENGINE_REGISTER_COMPONENT(TestBlinker, "TestBlinker");
ENGINE_REGISTER_COMPONENT(TestClicker, "TestClicker");

// The path starts below the root and leaves out the root's own name, as in "Panel/Title". The
// result is null when a step is missing, so callers check it before use.
GameObject* Child(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

struct ResourcesTemplates : ::testing::Test {
    // The folder is set before the cache is emptied, so whatever a test loads afterwards comes
    // from the test data.
    void SetUp() override {
        Application::Reset();
        Settings::SetRaw(Settings::Layer::Override, "resources-dir", PARK_SOURCE_DIR "/tests/engine/data");
        Resources::UnloadAll();
    }
    void TearDown() override {
        Resources::UnloadAll();
        Settings::ClearLayer(Settings::Layer::Override);
        Application::Reset();
    }

    // Checks an instance of UI/Sample: values, references inside the instance, flags.
    static void ExpectSample(GameObject* root) {
        // A failed ASSERT leaves only this function; the calling test goes on after it. It also
        // requires a function returning void, so no result can be handed back from here.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Sample");
        EXPECT_EQ(root->layer(), 5);
        EXPECT_TRUE(root->activeInHierarchy());
        GameObject* panel = Child(root, "Panel");
        GameObject* title = Child(root, "Panel/Title");
        GameObject* close = Child(root, "Panel/Close");
        GameObject* hidden = Child(root, "Panel/Hidden");
        ASSERT_TRUE(panel && title && close && hidden);
        EXPECT_EQ(panel->transform()->localPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(panel->transform()->localScale(), Vector3(2, 2, 2));
        // The angle may differ by a thousandth of a degree, while position and scale have to match
        // exactly.
        EXPECT_NEAR(panel->transform()->localEulerAngles().z, 90.0f, 1e-3f);
        EXPECT_EQ(title->tag(), "Title");
        EXPECT_FALSE(hidden->activeSelf());

        auto titleLabels = title->GetComponents<TestLabel>();
        // Two components of one type sit on this node, and their order counts: index 0 is the main
        // label, index 1 the shadow. The references below are checked against these two.
        ASSERT_EQ(titleLabels.size(), 2u);
        EXPECT_EQ(titleLabels[0]->text, "免费金币");
        EXPECT_EQ(titleLabels[0]->color, Color::FromBytes(255, 128, 0));
        EXPECT_EQ(titleLabels[1]->text, "Shadow");
        ASSERT_NE(hidden->GetComponent<TestLabel>(), nullptr);
        EXPECT_FALSE(hidden->GetComponent<TestLabel>()->enabled());

        auto* blinker = root->GetComponent<TestBlinker>();
        ASSERT_NE(blinker, nullptr);
        EXPECT_EQ(blinker->interval, 0.25f);
        EXPECT_EQ(blinker->label.get(), titleLabels[0]);
        EXPECT_EQ(blinker->panel.get(), panel);
        EXPECT_EQ(blinker->self.get(), root);
        // The third entry refers to nothing and still takes its place in the list, so the indices
        // of the others do not shift.
        ASSERT_EQ(blinker->labels.size(), 3u);
        EXPECT_EQ(blinker->labels[0].get(), titleLabels[0]);
        EXPECT_EQ(blinker->labels[1].get(), titleLabels[1]);
        EXPECT_EQ(blinker->labels[2].get(), nullptr);
        EXPECT_EQ(blinker->reward.item, "gem");
        EXPECT_EQ(blinker->reward.count, 3);
        ASSERT_NE(blinker->icon, nullptr);
        // The file holds only the sprite's key; the field holds the loaded sprite, whose size
        // comes from the atlas.
        EXPECT_EQ(blinker->icon->key(), "Atlas/Icons:coin");
        EXPECT_EQ(blinker->icon->size, Vector2(64, 64));
        // Awake ran after the fields and references were in place.
        EXPECT_EQ(blinker->awakeInterval, 0.25f);
        EXPECT_TRUE(blinker->awakeHadLabel);

        // A reference to a component on a sibling node.
        auto* clicker = close->GetComponent<TestClicker>();
        ASSERT_NE(clicker, nullptr);
        // The target is compared by address, so a label with equal text in another instance would
        // not pass.
        EXPECT_EQ(clicker->target.get(), titleLabels[0]);
    }
};

TEST_F(ResourcesTemplates, InstantiateFillsFieldsAndResolvesReferences) {
    LogCapture log;
    auto tpl = Resources::LoadTemplate("UI/Sample");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(Resources::LoadTemplate("UI/Sample"), tpl);  // cached
    EXPECT_EQ(tpl->name(), "Sample");

    GameObject* parent = GameObject::Create("Canvas");
    GameObject* a = Instantiate(tpl, parent->transform());
    ExpectSample(a);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // A second instance is separate: its references point into itself.
    GameObject* b = Instantiate(tpl, parent->transform());
    ExpectSample(b);
    // Both instances come from one cached template, so a reference resolved once and kept there
    // would make these two equal.
    EXPECT_NE(b->GetComponent<TestBlinker>()->label.get(), a->GetComponent<TestBlinker>()->label.get());
    // Counts all warnings and errors, whatever their text: a sound template must load and
    // instantiate in silence.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(ResourcesTemplates, DumpReadsBackAsTheSameTree) {
    GameObject* a = Instantiate(Resources::LoadTemplate("UI/Sample"));
    Value dump = Dump(*a);
    const Value* fields = dump.Find("components")->items()[0].Find("fields");
    // A reference is written as the target's path from the dumped root. Index 0 is the default and
    // is left out, which shortens it to plain text.
    EXPECT_EQ(fields->Find("label")->ToText(), "\"Panel/Title\"");
    // The second label of a node needs the longer form with its index, and an empty reference is
    // written as null so that the list keeps its length of 3.
    EXPECT_EQ(fields->Find("labels")->ToText(), R"(["Panel/Title",{"path":"Panel/Title","index":1},null])");
    // The empty path stands for the root itself; it differs from null, which stands for no target.
    EXPECT_EQ(fields->Find("self")->ToText(), "\"\"");
    EXPECT_EQ(fields->Find("icon")->ToText(), "\"Atlas/Icons:coin\"");

    // The dump is in the form of a template file, so it can be read back without touching the
    // disk. The last argument takes the place of the file's name.
    auto again = Template::FromValue(dump, "UI/Sample", "dump");
    ASSERT_NE(again, nullptr);
    GameObject* b = Instantiate(*again);
    ExpectSample(b);
    // The text comparison reaches what ExpectSample does not look at, such as the clicker's count.
    EXPECT_EQ(DumpText(*b), DumpText(*a));
}

TEST_F(ResourcesTemplates, InstantiateOfALiveObjectCopiesItsCurrentState) {
    GameObject* original = Instantiate(Resources::LoadTemplate("UI/Sample"));
    auto* blinker = original->GetComponent<TestBlinker>();
    // These changes are made after instantiating, so a copy that went back to the template would
    // show 0.25 and the old text.
    blinker->interval = 3.0f;
    Child(original, "Panel/Title")->GetComponent<TestLabel>()->text = "changed";
    // A reference to an object outside the copied tree keeps its target.
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideLabel = outside->AddComponent<TestLabel>();
    auto* clicker = Child(original, "Panel/Close")->GetComponent<TestClicker>();
    clicker->target = outsideLabel;
    clicker->clicks = 7;

    // Copied into the original itself: the copy does not contain itself.
    GameObject* copy = Instantiate(*original, original->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), original->transform());
    // The one child is Panel. The original has two by now, Panel and the copy, so its tree has to
    // be recorded before the copy is attached; otherwise the copy would turn up inside itself.
    EXPECT_EQ(copy->transform()->childCount(), 1u);

    auto* copyBlinker = copy->GetComponent<TestBlinker>();
    EXPECT_EQ(copyBlinker->interval, 3.0f);
    // Awake of the copy saw the changed interval, so the fields are filled before the copy is
    // woken.
    EXPECT_EQ(copyBlinker->awakeInterval, 3.0f);
    GameObject* copyTitle = Child(copy, "Panel/Title");
    ASSERT_NE(copyTitle, nullptr);
    EXPECT_EQ(copyTitle->GetComponent<TestLabel>()->text, "changed");
    // References that point into the copied tree are moved to the matching node and index of the
    // copy, here the first label, then the second, then the root.
    EXPECT_EQ(copyBlinker->label.get(), copyTitle->GetComponent<TestLabel>());
    EXPECT_EQ(copyBlinker->labels[1].get(), copyTitle->GetComponents<TestLabel>()[1]);
    EXPECT_EQ(copyBlinker->self.get(), copy);
    // Sprites are shared assets and not part of the tree, so both objects hold the same one.
    EXPECT_EQ(copyBlinker->icon, blinker->icon);
    auto* copyClicker = Child(copy, "Panel/Close")->GetComponent<TestClicker>();
    // The label lies outside the copied tree and has no counterpart in the copy, so the reference
    // goes on to the same object as before.
    EXPECT_EQ(copyClicker->target.get(), outsideLabel);
    EXPECT_EQ(copyClicker->clicks, 7);
    EXPECT_FALSE(Child(copy, "Panel/Hidden")->activeSelf());
    EXPECT_FALSE(Child(copy, "Panel/Hidden")->GetComponent<TestLabel>()->enabled());
    EXPECT_EQ(Child(copy, "Panel")->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(ResourcesTemplates, CopyOfAnInactiveObjectStaysAsleep) {
    GameObject* original = GameObject::Create("Sleeper");
    original->AddComponent<TestClicker>()->clicks = 4;
    // The original is put to sleep only after its component was added, so the copy must take over
    // the inactive state and not the history of its source.
    original->SetActive(false);
    LogCapture log;
    original->AddComponent<Unregistered>();
    GameObject* copy = Instantiate(*original);
    EXPECT_FALSE(copy->activeSelf());
    auto* clicker = copy->GetComponent<TestClicker>();
    ASSERT_NE(clicker, nullptr);
    EXPECT_EQ(clicker->clicks, 4);
    EXPECT_FALSE(clicker->awoken);
    // A component that cannot be copied does not stop the copy: it is missing, one error is
    // logged, and the rest is in place.
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "is not registered; left out"), 1u);
    // Awake is put off and not dropped: it runs when the copy is first made active.
    copy->SetActive(true);
    EXPECT_TRUE(clicker->awoken);
}

// Files that do not load: each names the file and the node.
TEST_F(ResourcesTemplates, MalformedTemplatesFailWithTheFileAndNode) {
    struct Case {
        const char* path;
        const char* error;
    };
    // The node path tells where reading stopped. A child that is no object has no name, so it goes
    // by its place, "children[0]"; a root without a name goes by that of the file.
    const Case cases[] = {
        {"Broken/NotJson", "NotJson.template.json: not valid JSON"},
        {"Broken/NotAnObject", "NotAnObject.template.json: node \"NotAnObject\": a node must be an object"},
        {"Broken/BadNode", "BadNode.template.json: node \"Root/Panel/children[0]\": a node must be an object"},
        {"Broken/NoType", "NoType.template.json: node \"Root/Panel\": components[0]: a component needs a \"type\""},
        {"Broken/BadChildren", "BadChildren.template.json: node \"Root\": children: expected an array"},
        {"Broken/BadTransform",
         "BadTransform.template.json: node \"Root/Panel\": transform.position: expected [x, y, z], found an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr);
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        // At least one and not exactly one, because two loads have run and each may report the
        // error. On failure the first captured line is printed to show what was logged instead.
        EXPECT_GE(log.Count(LogLevel::Error, c.error), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // A load that fails leaves nothing behind in the cache, not even for the cases tried twice.
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTemplates, RecoverableProblemsAreLoggedAndSkipped) {
    LogCapture log;
    auto tpl = Resources::LoadTemplate("Broken/Recoverable");
    ASSERT_NE(tpl, nullptr);
    // Checked before anything is instantiated: unknown keys of a node are noticed while the
    // template is loaded.
    EXPECT_EQ(log.Count(LogLevel::Warning, "node \"Root\": unknown key \"colour\" ignored"), 1u);
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    GameObject* panel = Child(root, "Panel");
    GameObject* other = Child(root, "Other");
    ASSERT_TRUE(panel && other);

    // From here on the messages come from both steps, and each is expected once. They name the
    // node, and for a field also the component type and the field.
    EXPECT_EQ(log.Count(LogLevel::Error, "node \"Root/Panel\": unknown component type \"NoSuchThing\"; skipped"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "node \"Root/Panel\": TestLabel.fields.text: expected a string, found a number"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "reference \"Nowhere\": no such node in the template"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "node \"Root/Panel\": TestClicker.fields.clickz: no such field; ignored"), 1u);
    // A reference path knows no step upwards: ".." is looked up as a node's name, and there is
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error, "reference \"Panel/..\": no such node"), 1u);
    // The empty path does find a node, the root, but the root has no component of the wanted type
    // at index 0. Hence the different message.
    EXPECT_EQ(log.Count(LogLevel::Error, "reference \"\": the node has no component 0"), 1u);
    // What was sound is in place.
    EXPECT_EQ(panel->componentCount(), 3u);  // transform, label, clicker
    auto* label = panel->GetComponent<TestLabel>();
    ASSERT_NE(label, nullptr);
    // The bad text leaves the default in place, and the colour of the same component is still
    // read: one bad field does not cost the others.
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(label->color, Color::red);
    auto* clicker = panel->GetComponent<TestClicker>();
    EXPECT_EQ(clicker->target.get(), nullptr);
    EXPECT_EQ(clicker->clicks, 2);
    // A reference that cannot be resolved becomes null, while the count beside it is kept.
    for (auto* c : other->GetComponents<TestClicker>()) {
        EXPECT_EQ(c->target.get(), nullptr);
        EXPECT_EQ(c->clicks, 1);
    }
}

TEST_F(ResourcesTemplates, InstantiateOfNoTemplateIsLogged) {
    LogCapture log;
    // The failed load hands on null, and Instantiate answers null with one error instead of
    // crashing, so the two calls can be chained.
    EXPECT_EQ(Instantiate(Resources::LoadTemplate("UI/Missing")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Instantiate: no template"), 1u);
}

TEST_F(ResourcesTemplates, ANodeInsideATemplateLoadsByItsPathAsATemplateOfItsOwn) {
    // The layer names are read afresh before the park is loaded, since its nodes refer to layers
    // by name.
    LayerMask::Reload();
    {
        LogCapture unknownLayer;  // the park's statue is on a layer no one has
        // This also puts the park in the cache. The loads in the loop find it there, so the
        // complaint about the statue's layer does not return and their error count can be 0.
        ASSERT_NE(Resources::LoadTemplate("World/Park"), nullptr);
    }
    struct Case {
        const char* path;
        const char* rootName;  // null: no template
        size_t children;
    } cases[] = {
        {"World/Park/Area_0/Tree_3", "Tree_3", 1},
        {"World/Park/Area_0/Tree_3/Crown", "Crown", 0},
        {"World/Park/Area_1", "Area_1", 1},
        {"World/Park/Area_0/Tree_9", nullptr, 0},   // no such node
        {"World/Park/Tree_3", nullptr, 0},          // not at the top
        {"World/Nowhere/Area_0", nullptr, 0},       // no such template
        {"UI/Sample/Panel/Title", "Title", 0},
    };
    // The path is split into a template and a node within it: "World/Park/Area_0/Tree_3" is the
    // node "Area_0/Tree_3" of "World/Park". The root's own name does not appear, and each step
    // must be a direct child, which is why "World/Park/Tree_3" finds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        auto tpl = Resources::LoadTemplate(c.path);
        EXPECT_EQ(Resources::Load(c.path), tpl) << "any kind finds it too, from the cache";
        if (!c.rootName) {
            EXPECT_EQ(tpl, nullptr);
            // Without a template there is nothing more to compare, and going on would dereference
            // null.
            continue;
        }
        ASSERT_NE(tpl, nullptr);
        // It keeps the full path that was asked for, while its root takes the name of the node
        // alone.
        EXPECT_EQ(tpl->path(), c.path);
        EXPECT_EQ(tpl->root().name, c.rootName);
        EXPECT_EQ(tpl->root().children.size(), c.children);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("World/Park/Area_0/Tree_9"), nullptr);
    // The message gives the split: the template that was found and the rest of the path that was
    // not.
    EXPECT_EQ(log.Count(LogLevel::Warning, "the template \"World/Park\" has no node \"Area_0/Tree_9\""), 1u);
    EXPECT_EQ(Resources::LoadTemplate("World/Nowhere/Area_0"), nullptr);
    // The count is still the one from the load before, so the second path has added no warning of
    // its own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "a path that names no template is only missing";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ResourcesTemplates, ACopyOfANodeKeepsItsValuesAndReferencesInsideIt) {
    LayerMask::Reload();
    LogCapture log;
    // The node becomes a root: its local position and scale stay as they are in the park, and
    // nothing of Area_0 is applied to them.
    GameObject* tree = Instantiate(Resources::LoadTemplate("World/Park/Area_0/Tree_3"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name(), "Tree_3");
    EXPECT_EQ(tree->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(tree->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* crown = Child(tree, "Crown");
    ASSERT_NE(crown, nullptr);
    // The item's own reference into its child reaches the copy's child.
    EXPECT_EQ(tree->GetComponent<TestClicker>()->target.get(), crown->GetComponent<TestLabel>());
    // One to a node outside the item reaches nothing, and says why.
    EXPECT_EQ(crown->GetComponent<TestClicker>()->target.get(), nullptr);
    // The reference is quoted as it stands in the park's file, and the node by its path in the
    // park, so the entry can be found there. The field stays null.
    EXPECT_EQ(log.Count(LogLevel::Error, "reference \"Area_1/Rock\": outside the node \"Area_0/Tree_3\""), 1u);
    // The whole template still resolves both.
    GameObject* park = Instantiate(Resources::LoadTemplate("World/Park"));
    ASSERT_NE(park, nullptr);
    // Target and expected label are both taken from this one park instance, so the reference has
    // to stay within it.
    EXPECT_EQ(Child(park, "Area_0/Tree_3/Crown")->GetComponent<TestClicker>()->target.get(),
              Child(park, "Area_1/Rock")->GetComponent<TestLabel>());
}

TEST_F(ResourcesTemplates, LayersGoByNameOrNumber) {
    LayerMask::Reload();
    LogCapture log;
    GameObject* park = Instantiate(Resources::LoadTemplate("World/Park"));
    ASSERT_NE(park, nullptr);
    struct Case {
        const char* node;
        int layer;
    } cases[] = {
        {"Area_0/Tree_3", 8},          // "Animal", from the game's layer names
        {"Area_0/Tree_3/Crown", 8},    // by number
        {"Area_0/Pond", 4},            // "Water", the engine's own
        {"Area_0/Statue", 0},          // unknown: stays on Default
        {"Area_0", 0},
    };
    for (const Case& c : cases) {
        // The check has to stop the test here, as the next line uses the node without asking
        // again.
        ASSERT_NE(Child(park, c.node), nullptr) << c.node;
        EXPECT_EQ(Child(park, c.node)->layer(), c.layer) << c.node;
    }
    // An unknown name is an error in the log only: the template still loads and the node keeps
    // layer 0. A layer of the wrong form, as below, makes the whole template fail.
    EXPECT_EQ(log.Count(LogLevel::Error, "node \"Park/Area_0/Statue\": layer \"NoSuchLayer\": no layer has that name"), 1u);
    // A layer that is neither a number in range nor a text breaks the template.
    auto doc = ParseJson(R"({"name": "Bad", "layer": 40})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(Template::FromValue(*doc, "Bad", "bad"), nullptr);
    doc = ParseJson(R"({"name": "Bad", "layer": [8]})");
    EXPECT_EQ(Template::FromValue(*doc, "Bad", "bad"), nullptr);
}

}  // namespace
