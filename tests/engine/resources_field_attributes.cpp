// Field attributes: ignored in play, a check of the values a template gives, a describe dump; and the
// canvas rectangle of a mask and the materials of a particle renderer as fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Wants a value that starts with "ok".
class StartsWithOk : public FieldAttribute {
public:
    explicit StartsWithOk(std::string hint) : hint_(std::move(hint)) {}
    std::string Name() const override { return "StartsWithOk"; }
    // The describe dump puts these keys beside the attribute's type, so the hint "icons" comes out
    // as {"type": "StartsWithOk", "hint": "icons"}. The type is taken from Name() and must not be
    // set here.
    Value Describe() const override {
        Value out = Value::Object();
        out.Set("hint", Value::String(hint_));
        return out;
    }
    // An empty result accepts the value; any other text becomes the message of the warning. rfind
    // with position 0 can match only at the start, which makes it a prefix test: "ok-coin" passes,
    // "coin" gives "not ok: icons". The isString test comes first so that asString is called on
    // strings alone.
    std::string CheckRead(const Value& read) const override {
        return read.isString() && read.asString().rfind("ok", 0) == 0 ? std::string() : "not ok: " + hint_;
    }

private:
    std::string hint_;
};

// It overrides nothing but the name, so a describe dump shows it as {"type": "Marker"} with no
// further keys.
class Marker : public FieldAttribute {
public:
    std::string Name() const override { return "Marker"; }
};

// The initial values here are what a template leaves in place when it gives no such field, and
// what the dumps below expect to find.
class Checked : public Behaviour {
public:
    std::string icon = "ok-default";
    int count = 2;
    void Serialize(Fields& f) override {
        // Attributes follow the value as extra arguments, and a describe dump lists them in this
        // order.
        f("icon", icon, StartsWithOk("icons"), Marker());
        f("count", count);
    }
};

// Bad JSON marks the test as failed but still returns an empty Value, so a missing result is not
// dereferenced and the test runs on to its own checks.
Value Parse(const char* text) {
    std::string error;
    auto v = ParseJson(text, &error);
    EXPECT_TRUE(v) << error;
    return v ? *v : Value();
}

class FieldAttributes : public testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        // SetUp runs before each test of the fixture, so the type is registered only when an
        // earlier test in the same process has not done so.
        if (!ComponentRegistry::IsComponentType("AttrChecked")) ComponentRegistry::Register<Checked>("AttrChecked");
    }
    void TearDown() override { Application::Reset(); }
};

TEST_F(FieldAttributes, AReadValueIsCheckedAndATemplateLogsTheWarningWithNodeAndField) {
    struct Case {
        const char* fields;
        std::string icon;
        size_t warnings;
    };
    for (const Case& c : {Case{R"({"icon": "ok-coin"})", "ok-coin", 0}, Case{R"({"icon": "coin"})", "coin", 1},
                          Case{R"({"count": 3})", "ok-default", 0},  // not given: not checked
                          Case{R"({"icon": 5})", "ok-default", 0}}) {  // a read error is reported as such
        // The component sits on the child "Slot" rather than on the root, so the warning has to
        // carry the whole node path, "Board/Slot".
        Value doc = Parse((std::string(R"({"name": "Board", "children": [{"name": "Slot", "components": [{"type": "AttrChecked", "fields": )") +
                           c.fields + "}]}]}").c_str());
        auto tpl = Template::FromValue(doc, "UI/Board", "Board.template.json");
        ASSERT_NE(tpl, nullptr);
        // Capturing starts after the template is built, so the warnings counted below come from
        // Instantiate, which is where the fields are read and checked.
        LogCapture log;
        GameObject* go = Instantiate(tpl);
        auto* checked = go->transform()->Find("Slot")->gameObject()->GetComponent<Checked>();
        // A failed check does not reject the value: "coin" is stored although it is warned about.
        // The number 5 is no string, so the field keeps "ok-default".
        EXPECT_EQ(checked->icon, c.icon) << c.fields;
        EXPECT_EQ(log.Count(LogLevel::Warning, "not ok: icons"), c.warnings) << c.fields;
        if (c.warnings) {
            EXPECT_EQ(log.Count(LogLevel::Warning, "node \"Board/Slot\": AttrChecked.fields.icon: not ok: icons"), 1u);
        }
        // The cases share one test and one SetUp, so each instance is removed before the next is
        // made.
        Object::DestroyImmediate(go);
    }
}

TEST_F(FieldAttributes, ADescribeDumpListsFieldsWithTheirAttributesAndAPlainDumpDoesNot) {
    Checked* c = GameObject::Create("c")->AddComponent<Checked>();
    Value described;
    // The describer fills the Value it was given while Serialize runs, so the result is read from
    // that variable and not from the Fields object.
    Fields d = Fields::Describer(described);
    c->Serialize(d);
    EXPECT_TRUE(d.describing());
    // The expected JSON is parsed and written out again, so its spacing does not matter; the order
    // of fields and attributes does.
    EXPECT_EQ(described.ToText(),
              Parse(R"({"icon": {"value": "ok-default", "attributes": [{"type": "StartsWithOk", "hint": "icons"}, {"type": "Marker"}]},
                        "count": {"value": 2}})").ToText());

    Value dumped;
    // The same Serialize method with a writer gives bare values: the attributes leave no trace in
    // a plain dump.
    Fields w = Fields::Writer(dumped);
    c->Serialize(w);
    EXPECT_EQ(dumped.ToText(), Parse(R"({"icon": "ok-default", "count": 2})").ToText());
}

TEST_F(FieldAttributes, AMaskGivesItsRectangleInItsRootCanvasSpace) {
    Canvas::SetScreenSize({1000, 2000});
    GameObject* root = GameObject::Create<RectTransform>("Root");
    root->AddComponent<Canvas>();
    static_cast<RectTransform*>(root->transform())->Stretch();
    GameObject* panel = GameObject::Create<RectTransform>("Panel", root->transform());
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition({50, -30});
    auto* mask = panel->AddComponent<Mask>();
    // The rectangle is measured from the centre of the root canvas. The panel's middle lies at
    // (50, -30) and it measures 200 by 100, so its corner is at 50 - 100 = -50 and -30 - 50 = -80.
    const Rect r = mask->canvasRect();
    EXPECT_FLOAT_EQ(r.x, -50);
    EXPECT_FLOAT_EQ(r.y, -80);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);

    GameObject* loose = GameObject::Create<RectTransform>("Loose");
    auto* looseRt = static_cast<RectTransform*>(loose->transform());
    looseRt->SetAnchors({0, 0}, {0, 0});
    // With anchors and pivot both at (0, 0) the rectangle's corner falls on the origin, so x is 0
    // without any offset for the size.
    looseRt->SetPivot({0, 0});
    looseRt->SetSizeDelta({10, 20});
    const Rect s = loose->AddComponent<Mask>()->canvasRect();
    EXPECT_FLOAT_EQ(s.x, 0) << "under no canvas: screen units";
    EXPECT_FLOAT_EQ(s.height, 20);
}

TEST_F(FieldAttributes, AParticleRendererKeepsItsMaterialsAsAField) {
    Value doc = Parse(R"({"name": "Fx", "components": [{"type": "ParticleSystemRenderer", "fields": {"materials": ["Fx/Glow", "Fx/Smoke"]}}]})");
    auto tpl = Template::FromValue(doc, "Fx", "Fx.template.json");
    ASSERT_NE(tpl, nullptr);
    GameObject* go = Instantiate(tpl);
    auto* renderer = go->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::string>{"Fx/Glow", "Fx/Smoke"}));
    // material() gives the first of the list, and an empty string once the list is empty, so
    // callers need not check the list's size first.
    EXPECT_EQ(renderer->material(), "Fx/Glow");
    renderer->SetSharedMaterials({});
    EXPECT_EQ(renderer->material(), "");
}

}  // namespace
