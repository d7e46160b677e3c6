// The development samples and the authoring attributes: the level table reader, the resource check
// of a template field, describe dumps, the mask and particle probes, and the small probes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TempResources.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/attributes/CheckResourceAttr.h"
#include "foundation/attributes/EnumFlagAttribute.h"
#include "foundation/attributes/RenameAttr.h"
#include "foundation/attributes/WatchAttr.h"
#include "foundation/samples/BaseConfigData.h"
#include "foundation/samples/DataTableUseExmaple.h"
#include "foundation/samples/DefineDataExample.h"
#include "foundation/samples/MaskRectProbe.h"
#include "foundation/samples/MulMatParticle.h"
#include "foundation/samples/Test.h"
#include "foundation/samples/TestFunction.h"
#include "foundation/samples/TestImgClick.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The members are separate bits, so Ground and Water can be set together as 3. A describe dump
// shows the plain number, which makes the default Ground a 1.
enum class Layers : int { None = 0, Ground = 1, Water = 2 };

// A component with one authoring attribute on each field. The fixture registers it as
// "SampleAuthored", so templates can name it, and the describe test creates it straight from code.
class Authored : public engine::Behaviour {
public:
    std::string icon;
    std::string title = "Shop";
    Layers layers = Layers::Ground;
    int watched = 0;
    // One function serves both directions: template loading fills the fields through it, and a
    // describer reads them out. The quoted keys are the names used in template JSON and in the
    // dump, so renaming one means changing the expected texts too.
    void Serialize(engine::Fields& f) override {
        f("icon", icon, CheckResourceAttr(CheckResourceAttr::kUIPath));
        f("title", title, RenameAttr("Title", engine::Color(1, 0, 0, 1)));
        f("layers", layers, EnumFlagAttribute());
        f("watched", watched, WatchAttr({"icon", "title"}));
    }
};

class Samples : public park_test::TempResources {
protected:
    // Runs before every test, while the component registry outlives a single test, hence the check
    // before registering. The two shipped files give the icon check one template and one SVG to
    // find under UI.
    void SetUp() override {
        TempResources::SetUp();
        if (!engine::ComponentRegistry::IsComponentType("SampleAuthored")) {
            engine::ComponentRegistry::Register<Authored>("SampleAuthored");
        }
        Shipped("UI/Coin.template.json", R"({"name": "Coin"})");
        Shipped("UI/Shop.svg", "<svg/>");
    }
    // Ships the text as a template, loads it by name without the extension and returns the root of
    // the new tree. Callers that reuse a name with other text call UnloadAll first, so that the
    // new text is the one loaded.
    GameObject* FromText(const std::string& name, const std::string& text) {
        Shipped(name + ".template.json", text);
        return engine::Instantiate(engine::Resources::LoadTemplate(name));
    }
    // Always ships to the same path, so a second table within one test also needs UnloadAll before
    // it.
    DataTableUseExmaple* Table(const std::string& config) {
        Shipped("Tables/Config.json", config);
        return FromText("TableProbe", R"({"components": [{"type": "DataTableUseExmaple", "fields": {"config": "Tables/Config"}}]})")
            ->GetComponent<DataTableUseExmaple>();
    }
};

TEST_F(Samples, AResourceFieldNamingNoResourceIsWarnedWithNodeAndField) {
    struct Case {
        const char* icon;
        size_t warnings;
    };
    // Coin is found as a template and Shop as a picture. An empty icon names nothing and gives no
    // warning. "../UI/Coin" is warned about although a file of that name lies in UI.
    for (const Case& c : {Case{"Coin", 0}, Case{"Shop", 0}, Case{"", 0}, Case{"Nothing", 1}, Case{"../UI/Coin", 1}}) {
        engine::Resources::UnloadAll();
        LogCapture log;
        // The icon goes into the JSON unescaped, so a case must not hold quotes or backslashes.
        // The root has no name of its own and takes "Board" from the template, which is where
        // "Board/Slot" in the warning comes from.
        GameObject* go = FromText("Board", std::string(R"({"children": [{"name": "Slot", "components": [{"type": "SampleAuthored", "fields": {"icon": ")") +
                                               c.icon + "\"}}]}]}");
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning, "node \"Board/Slot\": SampleAuthored.fields.icon: no resource \"UI/"),
                  c.warnings)
            << c.icon;
        EXPECT_EQ(go->transform()->Find("Slot")->gameObject()->GetComponent<Authored>()->icon, c.icon) << "the value stays";
    }
}

TEST_F(Samples, TheAuthoringAttributesShowInADescribeDumpOnly) {
    Authored* a = GameObject::Create("a")->AddComponent<Authored>();
    a->icon = "Coin";
    engine::Value out;
    // The describer writes into out, one entry per field key, each holding the value and its
    // attributes. The comparisons below are on exact text, so the order of the keys counts as
    // well.
    engine::Fields f = engine::Fields::Describer(out);
    a->Serialize(f);
    EXPECT_EQ(out.Find("icon")->ToText(), R"({"value":"Coin","attributes":[{"type":"CheckResourceAttr","path":"UI"}]})");
    EXPECT_EQ(out.Find("title")->ToText(),
              R"({"value":"Shop","attributes":[{"type":"RenameAttr","showName":"Title","color":[1,0,0,1]}]})");
    EXPECT_EQ(out.Find("layers")->ToText(), R"({"value":1,"attributes":[{"type":"EnumFlagAttribute"}]})");
    EXPECT_EQ(out.Find("watched")->ToText(), R"({"value":0,"attributes":[{"type":"WatchAttr","ws":["icon","title"]}]})");
    EXPECT_EQ(RenameAttr("x").color, engine::Color(1, 1, 1, 1)) << "white unless told";
}

TEST_F(Samples, TheLevelTableFillsTwoMapsFromItsRows) {
    // The cells are level, speed cost, speed value, gear cost, gear value. Row [4, 900, 3.25, 800,
    // 4] feeds both maps. Nulls leave a level out of one map: level 2 has no gear entry and level
    // 3 no speed entry, so each map ends with three.
    Shipped("Tables/LevelConfig.json", R"({"level": {"Values": [[1, 100, 1.5, 50, 2], [2, 250, 2.0, null, null],
                                            [3, null, null, 400, 3], [4, 900, 3.25, 800, 4]]}})");
    LogCapture log;
    auto* sample = FromText("TableProbe", R"({"components": [{"type": "DataTableUseExmaple", "fields": {"config": "Tables/LevelConfig"}}]})")
                       ->GetComponent<DataTableUseExmaple>();
    ASSERT_NE(sample->_jObject, nullptr) << "parsed when created";
    EXPECT_TRUE(sample->LevelMadeSpeedDataMap.empty()) << "read when it starts";
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_EQ(sample->LevelMadeSpeedDataMap.size(), 3u);
    EXPECT_EQ(sample->LevelMadeSpeedDataMap.at(4).Cost, 900.0);
    EXPECT_FLOAT_EQ(sample->LevelMadeSpeedDataMap.at(4).Value, 3.25f);
    EXPECT_EQ(sample->LevelMadeSpeedDataMap.at(2).Level, 2);
    EXPECT_EQ(sample->MaxMadeSpeedLevel, 4);
    ASSERT_EQ(sample->LevelGearCountDataMap.size(), 3u);
    EXPECT_EQ(sample->LevelGearCountDataMap.count(2), 0u);
    EXPECT_EQ(sample->LevelGearCountDataMap.at(3).Value, 3);
    EXPECT_EQ(sample->LevelGearCountDataMap.at(3).Cost, 400.0);
    EXPECT_TRUE(sample->LevelDropSpeedDataMap.empty());
}

TEST_F(Samples, ABadLevelTableFailsNamingTableAndRow) {
    struct Case {
        const char* config;
        const char* message;
    };
    // Rows and cells are counted from 0 in the messages: the short second row is "row 1", and the
    // "x" in second place is "cell 1".
    for (const Case& c : {
             Case{R"({"other": {"Values": []}})", "table \"level\" is missing"},
             Case{R"({"level": [1, 2]})", "table \"level\" is missing or has no \"Values\" array"},
             Case{R"({"level": {"Values": [[1, 1, 1, 1, 1], [2, 3]]}})", "table \"level\" row 1: has 2 cells, 5 are needed"},
             Case{R"({"level": {"Values": [[1, 1, 1, 1, 1], [1, 2, 2, 2, 2]]}})", "table \"level\" row 1: level 1 is given twice"},
             Case{R"({"level": {"Values": [[1, "x", 1, 1, 1]]}})", "table \"level\" row 0: cell 1 is not a number"},
             Case{R"({"level": {"Values": [[1, 1, 1, 1, 2.5]]}})", "table \"level\" row 0: cell 4 is not a whole number"},
         }) {
        engine::Resources::UnloadAll();
        LogCapture log;
        DataTableUseExmaple* sample = Table(c.config);
        engine::Application::Frame(1.0 / 60);
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1u) << c.config;
        // In the cases where row 0 is good and row 1 is bad, this shows that the good row is not
        // kept either.
        EXPECT_TRUE(sample->LevelMadeSpeedDataMap.empty()) << "a bad table keeps nothing: " << c.config;
    }
    LogCapture log;
    FromText("NoConfig", R"({"components": [{"type": "DataTableUseExmaple", "fields": {"config": "Tables/Absent"}}]})");
    // A missing config is reported twice in different words: here on creation, and again on the
    // first frame, when the table would be read.
    EXPECT_EQ(log.Count(LogLevel::Error, "no text asset \"Tables/Absent\""), 1u);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(log.Count(LogLevel::Error, "table \"level\": no config"), 1u);
}

TEST_F(Samples, TheProbesCopyTheMaskRectangleAndSetTheParticleMaterialsOnceRead) {
    engine::Canvas::SetScreenSize({1000, 1000});
    GameObject* go = FromText("Probes", R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Canvas"}],
        "children": [
          {"name": "Window", "rect": {"sizeDelta": [300, 200]},
           "components": [{"type": "MaskRectProbe"}, {"type": "Mask"}]},
          {"name": "Fx", "components": [{"type": "MulMatParticle", "fields": {"mats": ["Fx/A", "Fx/B"]}},
                                         {"type": "ParticleSystemRenderer"}]}]})");
    ASSERT_NE(go, nullptr);
    auto* probe = go->transform()->Find("Window")->gameObject()->GetComponent<MaskRectProbe>();
    EXPECT_TRUE(probe->Mask) << "found although the mask comes after it";
    EXPECT_FLOAT_EQ(probe->MaskRect.width, 300);
    // The rectangle is measured from the pivot, so a width of 300 around a centred pivot starts at
    // -150.
    EXPECT_FLOAT_EQ(probe->MaskRect.x, -150);
    auto* rt = static_cast<engine::RectTransform*>(probe->transform());
    rt->SetSizeDelta({400, 200});
    engine::Application::Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(probe->MaskRect.width, 400) << "copied every frame";

    auto* renderer = go->transform()->Find("Fx")->gameObject()->GetComponent<engine::ParticleSystemRenderer>();
    // The renderer is listed after the component that sets its materials, and still receives both
    // names in their given order.
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::string>{"Fx/A", "Fx/B"}));
}

TEST_F(Samples, TheSmallProbes) {
    int number = 1, count = 0;
    std::vector<int> array;
    // The leading :: is needed: inside a TEST_F body, plain Test would mean the gtest base class.
    EXPECT_EQ(::Test::func(number, array, count), "sss");
    EXPECT_EQ(array, std::vector<int>(5));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(number, 1);
    EXPECT_STREQ(DefineDataExample::Boost, "Audio/Boost");
    EXPECT_EQ(BaseConfigData().yourData, 10000);

    LogCapture log;
    auto* click = GameObject::Create("img")->AddComponent<TestImgClick>();
    // The handler is called directly with default event data, so no canvas or raycast takes part.
    engine::PointerEventData data;
    click->OnPointerClick(data);
    EXPECT_EQ(log.Count(LogLevel::Info, "Click test"), 1u);

    auto* action = GameObject::Create("dev")->AddComponent<TestFunction>();
    // The callback is static and shared by all instances, so it is cleared first to reach the
    // unconnected case.
    TestFunction::AddTujianTimesRandom = nullptr;
    action->TujianAddRandom();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no handbook store is connected"), 1u);
    int collected = 0;
    TestFunction::AddTujianTimesRandom = [&] { ++collected; };
    action->TujianAddRandom();
    // One call of the action runs the callback ten times.
    EXPECT_EQ(collected, 10);
    // The lambda holds a reference to the local counter, so it must not stay connected after this
    // test returns.
    TestFunction::AddTujianTimesRandom = nullptr;
}

}  // namespace
