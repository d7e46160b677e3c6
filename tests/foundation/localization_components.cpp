// The scene components that adapt a shown template to the language: texts, fonts, pictures and
// objects shown only for some languages.
#include <gtest/gtest.h>

#include <string>

#include "data/TempResources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/ChangeImageByLan.h"
#include "foundation/localization/FontChange.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/ShowByLang.h"
#include "foundation/localization/TextHelper.h"

using Plume::Localization::LanguageEnum;
using Plume::Localization::LocalizedDict;
using Plume::Localization::Localization;
using PlumeLocalization::FontChange;

namespace {

// Builds small templates in code, shows them under several languages and checks what the
// localization components did to the result. Each test ships its JSON, and pictures where needed,
// then sets the language, calls Show to instantiate the template and inspects the children by
// name. The current language is global state read by the components, so it has to be set before
// Show. Where one test runs through several languages, the root is destroyed at the end of each
// round so the next starts from a fresh copy.
class Components : public park_test::TempResources {
protected:
    void SetUp() override {
        TempResources::SetUp();
        // The UI registers its own types; these make the test independent of link order.
        if (!engine::ComponentRegistry::IsComponentType("Text")) engine::ComponentRegistry::Register<engine::Text>("Text");
        if (!engine::ComponentRegistry::IsComponentType("Image")) engine::ComponentRegistry::Register<engine::Image>("Image");
        // Transforms are registered separately from components, hence the different query.
        if (!engine::ComponentRegistry::IsTransformType("RectTransform")) {
            engine::ComponentRegistry::Register<engine::RectTransform>("RectTransform");
        }
    }
    // Returns null after recording a failure, because the ASSERT macros cannot be used in a
    // function that returns a value. Callers stop on a null root themselves.
    engine::GameObject* Show(std::string_view path) {
        auto templ = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(templ) << path;
        return templ ? engine::Instantiate(templ) : nullptr;
    }
    // Gives null for a path that does not exist. Most callers use the result unchecked, so the
    // names must match the template.
    static engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(Components, ShowByLangShowsOrHidesItsTargets) {
    // Without "Targets" the component switches its own object, as ChineseOnly does; with them it
    // switches the named objects instead, here the siblings A and B. Its "langs" say when "show"
    // applies, and any other language gets the opposite.
    Shipped("UI/LangPanel.template.json", R"({
        "name": "LangPanel",
        "children": [
            {"name": "ChineseOnly", "components": [{"type": "ShowByLang", "fields": {"langs": [1000, 1001], "show": true}}]},
            {"name": "Switch", "components": [{"type": "ShowByLang",
                "fields": {"langs": [1000], "show": false, "Targets": ["A", "B"]}}]},
            {"name": "A"},
            {"name": "B"}
        ]})");
    struct Case {
        LanguageEnum language;
        bool chineseOnly;
        bool targets;
    };
    // For zh, ChineseOnly matches and is shown, while Switch matches with show false and hides A
    // and B. For zht only ChineseOnly matches, so Switch turns round and shows its targets. The
    // last two languages are in neither list.
    const Case cases[] = {
        {LanguageEnum::zh, true, false},
        {LanguageEnum::zht, true, true},
        {LanguageEnum::en, false, true},
        {LanguageEnum::unkonwn, false, true},
    };
    for (const Case& c : cases) {
        // The checks follow Show without a frame in between, so the language must be in place
        // before the template is instantiated.
        Localization::Init(c.language);
        engine::GameObject* root = Show("UI/LangPanel");
        ASSERT_TRUE(root);
        EXPECT_EQ(Child(root, "ChineseOnly")->activeSelf(), c.chineseOnly) << ToString(c.language);
        EXPECT_TRUE(Child(root, "Switch")->activeSelf());  // with targets, its own object stays
        EXPECT_EQ(Child(root, "A")->activeSelf(), c.targets) << ToString(c.language);
        EXPECT_EQ(Child(root, "B")->activeSelf(), c.targets) << ToString(c.language);
        // Destroyed at once rather than at a later frame, because no frame runs in this loop.
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(Components, ChangeImageByLanTakesTheLanguagesPictureAndKeepsOneSide) {
    // The same sprite name in two language folders with different sizes, so that the resulting
    // rect reveals which picture was used.
    Shipped("zh/Atlas/Title.atlas.json", R"({"sprites": [{"name": "logo", "size": [200, 100]}]})");
    Shipped("en/Atlas/Title.atlas.json", R"({"sprites": [{"name": "logo", "size": [300, 50]}]})");
    // Axis 0 keeps the authored width and axis 1 the authored height; the other side is taken from
    // the sprite. The node Missing asks for a sprite the atlas does not contain.
    Shipped("UI/Title.template.json", R"({
        "name": "Title",
        "children": [
            {"name": "Wide", "rect": {"sizeDelta": [150, 80]},
             "components": [{"type": "Image"}, {"type": "ChangeImageByLan", "fields": {"path": "Atlas/Title:logo", "axis": 0}}]},
            {"name": "Tall", "rect": {"sizeDelta": [150, 80]},
             "components": [{"type": "Image"}, {"type": "ChangeImageByLan", "fields": {"path": "Atlas/Title:logo", "axis": 1}}]},
            {"name": "Missing", "rect": {"sizeDelta": [150, 80]},
             "components": [{"type": "Image"}, {"type": "ChangeImageByLan", "fields": {"path": "Atlas/Title:none", "axis": 0}}]}
        ]})");
    struct Case {
        LanguageEnum language;
        const char* atlas;
        engine::Vector2 wide, tall;
    };
    // The free side is the sprite's own length, not a scaled one: a 200 by 100 logo in a 150 by 80
    // rect gives 150 by 100 for Wide, where keeping proportions would give 75. Tall becomes 200 by
    // 80.
    const Case cases[] = {
        {LanguageEnum::zh, "zh/Atlas/Title", {150, 100}, {200, 80}},
        {LanguageEnum::jp, "en/Atlas/Title", {150, 50}, {300, 80}},  // no jp folder: the English one
    };
    for (const Case& c : cases) {
        Localization::Init(c.language);
        engine::GameObject* root = Show("UI/Title");
        ASSERT_TRUE(root);
        for (auto [name, size] : {std::pair{"Wide", c.wide}, std::pair{"Tall", c.tall}}) {
            engine::GameObject* node = Child(root, name);
            auto* image = node->GetComponent<engine::Image>();
            ASSERT_TRUE(image->sprite()) << name;
            // The sprite remembers the atlas it came from, which confirms the folder directly,
            // including the English one used for jp.
            EXPECT_EQ(image->sprite()->atlas, c.atlas) << name;
            EXPECT_TRUE(image->preserveAspect());
            auto* rect = dynamic_cast<engine::RectTransform*>(node->transform());
            ASSERT_TRUE(rect);
            EXPECT_FLOAT_EQ(rect->size().x, size.x) << ToString(c.language) << " " << name;
            EXPECT_FLOAT_EQ(rect->size().y, size.y) << ToString(c.language) << " " << name;
        }
        // When the sprite is not found the image stays empty and the rect keeps its authored
        // width.
        engine::GameObject* missing = Child(root, "Missing");
        EXPECT_FALSE(missing->GetComponent<engine::Image>()->sprite());
        EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(missing->transform())->size().x, 150);
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(Components, TextHelpersFollowTheLanguage) {
    // Three situations: a text with a key, one whose object starts inactive, and a helper without
    // a key, which must leave the authored text alone.
    Shipped("UI/Greeting.template.json", R"({
        "name": "Greeting",
        "children": [
            {"name": "Hello", "components": [{"type": "Text", "fields": {"text": "authored"}},
                                             {"type": "TextHelper", "fields": {"Key": "HELLO", "OriginStringValue": "authored"}}]},
            {"name": "Hidden", "active": false,
             "components": [{"type": "Text"}, {"type": "TextHelper", "fields": {"Key": "HELLO"}}]},
            {"name": "NoKey", "components": [{"type": "Text", "fields": {"text": "kept"}}, {"type": "TextHelper"}]}
        ]})");
    Localization::Init(LanguageEnum::zh);
    // Loaded before Show, since the texts are checked right after it with no frame in between.
    LocalizedDict::LoadText("ScriptText", R"({"HELLO": "你好"})");
    engine::GameObject* root = Show("UI/Greeting");
    ASSERT_TRUE(root);
    // Looks the component up on each call, so it reads the text as it is at that moment.
    auto text = [&](const char* name) { return Child(root, name)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("Hello"), "你好");
    EXPECT_EQ(text("NoKey"), "kept");

    // A language change: the new tables are loaded right after, and the texts follow on the next frame.
    Localization::SetLanguage(LanguageEnum::en);
    // The old table goes first, so HELLO can only come from the English text loaded next.
    LocalizedDict::UnLoad();
    LocalizedDict::LoadText("ScriptText", R"({"HELLO": "Hello"})");
    engine::Application::Frame(1.0 / 60);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(text("Hello"), "Hello");
    // This object was inactive during the language change and has shown no text so far. Activating
    // it is enough to give it the current language's text, with no further frame.
    Child(root, "Hidden")->SetActive(true);
    EXPECT_EQ(text("Hidden"), "Hello");

    auto* helper = Child(root, "Hello")->GetComponent<PlumeLocalization::TextHelper>();
    helper->ClearText();
    // Clearing empties the font as well as the text, as the next check shows.
    EXPECT_EQ(text("Hello"), "");
    EXPECT_EQ(Child(root, "Hello")->GetComponent<engine::Text>()->font(), "");
    helper->RestoreOrigin();
    // The original is the authored string from OriginStringValue, not the localized "Hello" shown
    // before the clear.
    EXPECT_EQ(text("Hello"), "authored");
}

TEST_F(Components, FontsFollowTheLanguage) {
    // Copied into std::string so that they can be joined to the JSON pieces with a plus.
    const std::string display(FontChange::DisplayFont), builtin(FontChange::BuiltinFont);
    // Each raw string piece ends just after an opening quote and the next begins with the closing
    // one, so the font name lands inside a JSON string. FontChange sits on the root and works on
    // the texts below it, while Fixed has a Lanfont that names its own font.
    Shipped("UI/Fonts.template.json", R"({
        "name": "Fonts",
        "components": [{"type": "FontChange"}],
        "children": [
            {"name": "Display", "components": [{"type": "Text", "fields": {"font": ")" + display + R"("}}]},
            {"name": "Builtin", "active": false, "components": [{"type": "Text", "fields": {"font": ")" + builtin + R"("}}]},
            {"name": "Other", "components": [{"type": "Text", "fields": {"font": "Font/Numbers"}}]},
            {"name": "Fixed", "components": [{"type": "Text"}, {"type": "Lanfont", "fields": {"font": "Font/Title"}}]}
        ]})");
    struct Case {
        LanguageEnum language;
        std::string display, builtin;
    };
    // Either of the two known fonts is turned into the one the language uses: for zht both become
    // the builtin font, for zh and en both the display font.
    const Case cases[] = {
        {LanguageEnum::zht, builtin, builtin},
        {LanguageEnum::zh, display, display},
        {LanguageEnum::en, display, display},
    };
    for (const Case& c : cases) {
        Localization::Init(c.language);
        engine::GameObject* root = Show("UI/Fonts");
        ASSERT_TRUE(root);
        auto font = [&](const char* name) { return Child(root, name)->GetComponent<engine::Text>()->font(); };
        EXPECT_EQ(font("Display"), c.display) << ToString(c.language);
        // This object is inactive, so the font change has to reach inactive children too.
        EXPECT_EQ(font("Builtin"), c.builtin) << ToString(c.language);
        // A font that is neither of the two known ones is left as authored in every language.
        EXPECT_EQ(font("Other"), "Font/Numbers");
        engine::Application::Frame(1.0 / 60);  // Lanfont acts when it starts
        EXPECT_EQ(font("Fixed"), "Font/Title");
        engine::Object::DestroyImmediate(root);
    }
}

}  // namespace
