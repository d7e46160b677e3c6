// Sprite tables by name, the shared grey material on graphics and buttons, and the small image
// helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/sprites/Atlas.h"
#include "foundation/ui/sprites/AtlasPro.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "foundation/ui/sprites/ImageSetPro.h"
#include "foundation/ui/sprites/RawImagePot.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::RectTransform;

namespace {

// Each test here runs against a scene rebuilt from nothing: SetUp resets the application, points
// the resource directory at the widget test data and makes an 800 by 600 canvas, and Node then
// hangs test objects under that canvas. The table tests load by path and pair each null result
// with a count of captured errors, so a silent failure and a doubled message both fail. The grey
// tests read the result back from the image's material. TearDown takes the directory override and
// the loaded resources away again, since both are static state that would otherwise reach the next
// test.
class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        UseResources(PARK_SOURCE_DIR "/tests/foundation/data/widgets");
        engine::Canvas::SetScreenSize({800, 600});
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
    }
    static void UseResources(const std::string& dir) {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", dir);
        // The unload follows the change of directory so that nothing loaded from the old one can
        // answer a later request.
        engine::Resources::UnloadAll();
    }
    GameObject* Node(const char* name, GameObject* parent) {
        // A null parent means directly under the canvas, so this works only after SetUp. Creating
        // with RectTransform is what lets the tests cast transform() to one.
        return GameObject::Create<RectTransform>(name, (parent ? parent : canvas)->transform());
    }
    GameObject* canvas = nullptr;
};

TEST_F(Sprites, AtlasLooksSpritesUpByNameFirstOneWins) {
    LogCapture log;
    auto atlas = Atlas::Load("Tables/Icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteAtlas, "Atlas/Icons");
    ASSERT_NE(atlas->GetSprite("coin"), nullptr);
    EXPECT_EQ(atlas->GetSprite("coin")->name, "coin");  // not the gem listed under the same name
    EXPECT_EQ(atlas->GetSprite("star")->size, engine::Vector2(32, 32));
    // Listed names without a usable sprite give null just as an unlisted name does; only the log
    // tells them apart.
    EXPECT_EQ(atlas->GetSprite("broken"), nullptr);
    EXPECT_EQ(atlas->GetSprite("lost"), nullptr);
    EXPECT_EQ(atlas->GetSprite("nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "null sprite for broken"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "null sprite for lost"), 1u);
    // The total of two shows that the unlisted "nothing" was not logged, and that looking up
    // "coin" and "star" raised no error either.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // An empty table is still a table: it loads as an object that finds nothing, unlike a missing
    // one, which loads as null.
    auto empty = Atlas::Load("Tables/Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetSprite("coin"), nullptr);

    // A table made in code builds its lookup on first use.
    Atlas made;
    made.Sprites = {engine::Resources::LoadSprite("Atlas/Icons:gem")};
    // The two lists are matched by index and the key comes from this one: "g" finds the sprite
    // whose own name is "gem".
    made.SpriteNames = {"g"};
    EXPECT_EQ(made.GetSprite("g")->name, "gem");
}

TEST_F(Sprites, AtlasProNamesItselfForANullSprite) {
    LogCapture log;
    auto atlas = AtlasPro::Load("Tables/Shop");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetSprite("gem")->name, "gem");
    EXPECT_EQ(atlas->GetSprite("coin"), nullptr);
    // The message carries the table's name and not the requested "coin", where Atlas above reports
    // the sprite's name.
    EXPECT_EQ(log.Count(LogLevel::Error, "null sprite for Shop"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Sprites, AMissingTableIsLoggedAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Atlas::Load("Tables/Missing"), nullptr);
    EXPECT_EQ(AtlasPro::Load("Tables/Missing"), nullptr);
    // One error from each of the two loaders, both holding the path that was asked for.
    EXPECT_EQ(log.Count(LogLevel::Error, "Tables/Missing"), 2u);
}

TEST_F(Sprites, ATableWhoseListsDifferInLengthIsNotLoaded) {
    // More names than sprites (sprites listed among the names), and the other way round.
    for (const char* table : {"Tables/MoreNames", "Tables/MoreSprites"}) {
        // A capture for each table keeps the count of one from mixing the two loads.
        LogCapture log;
        EXPECT_EQ(Atlas::Load(table), nullptr) << table;
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("sprite table \"") + table + "\""), 1u) << table;
    }
}

TEST_F(Sprites, GreyShaderLookup) {
    {
        LogCapture log;
        GreyEffect::Load();
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    // This test puts no shader in that directory, and switching to it also unloads the one found
    // above, so the second Load has to search again and fail.
    UseResources((std::filesystem::temp_directory_path() / "park-widgets-no-shader").string());
    LogCapture log;
    GreyEffect::Load();
    EXPECT_EQ(log.Count(LogLevel::Error, "没有找到UI/Default-Grey，你是否移除了它?"), 1u);
    EXPECT_FALSE(GreyEffect::UI_Default_Grey_Mat().empty());  // greying still works
}

TEST_F(Sprites, GreyMaterialOnGraphics) {
    auto* image = Node("Icon", nullptr)->AddComponent<engine::Image>();
    EXPECT_FALSE(GreyEffect::IsGrey(image));  // no material of its own
    GreyEffect::SetGreyMaterail(image, true);
    EXPECT_TRUE(GreyEffect::IsGrey(image));
    EXPECT_EQ(image->material(), GreyEffect::UI_Default_Grey_Mat());
    // When grey is turned off, the third argument names the material to put on. Left out, as in
    // the next call, the material becomes the empty string, which is how the default one reads
    // here.
    GreyEffect::SetGreyMaterail(image, false, "UI/Glow");
    EXPECT_EQ(image->material(), "UI/Glow");
    EXPECT_FALSE(GreyEffect::IsGrey(image));
    GreyEffect::SetGreyMaterail(image, false);
    EXPECT_EQ(image->material(), "");
}

TEST_F(Sprites, DisabledButtonsAreGreyAndComeBackWithDefaultMaterials) {
    GameObject* root = Node("Buy", nullptr);
    auto* face = root->AddComponent<engine::Image>();
    auto* button = root->AddComponent<engine::Button>();
    auto* icon = Node("Icon", root)->AddComponent<engine::Image>();
    icon->SetMaterial("UI/Glow");
    // Two levels down, below a Frame that has no image, so greying must search the whole subtree
    // and not stop at a node without one.
    auto* deep = Node("Deep", Node("Frame", root))->AddComponent<engine::Image>();
    auto* label = Node("Label", root)->AddComponent<engine::Text>();

    GreyEffect::SetBtnDisableGrey(button, false);
    EXPECT_FALSE(button->interactable());
    for (engine::Image* image : {face, icon, deep}) EXPECT_TRUE(GreyEffect::IsGrey(image)) << image->name();
    EXPECT_FALSE(GreyEffect::IsGrey(label));  // images only

    GreyEffect::SetBtnDisableGrey(button, true);
    EXPECT_TRUE(button->interactable());
    // The icon had "UI/Glow" before it was greyed and ends with an empty name: the earlier
    // material is not remembered, so a caller that needs it must set it again.
    for (engine::Image* image : {face, icon, deep}) EXPECT_EQ(image->material(), "") << image->name();
    // A null button must be accepted; returning without a crash is the whole check.
    GreyEffect::SetBtnDisableGrey(nullptr, false);
}

TEST_F(Sprites, ProgressWidthIsClamped) {
    auto* bar = Node("Bar", nullptr)->AddComponent<ImageSetPro>();
    GameObject* bottom = Node("Bottom", bar->gameObject());
    static_cast<RectTransform*>(bottom->transform())->SetSizeDelta({200, 20});
    GameObject* top = Node("Top", bar->gameObject());
    bar->bottom = static_cast<RectTransform*>(bottom->transform());
    bar->top = static_cast<RectTransform*>(top->transform());
    struct Case {
        float pro;
        float width;
    };
    // The bottom is 200 wide, so 0.25 gives 50. A share of 1.5 is held to 1 and gives 200, and -1
    // is held to 0.
    for (const Case& c : {Case{0.25f, 50}, Case{1.5f, 200}, Case{-1, 0}, Case{1, 200}}) {
        bar->SetPro(c.pro);
        EXPECT_FLOAT_EQ(bar->top->size().x, c.width) << "pro " << c.pro;
    }
    bar->top = nullptr;
    LogCapture log;
    // With no top to resize, the call must log one error and return.
    bar->SetPro(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Sprites, RawImagePotReturnsToItsOriginSize) {
    GameObject* go = Node("Photo", nullptr);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    rect->SetSizeDelta({-10, -10});
    auto* pot = go->AddComponent<RawImagePot>();
    pot->SetOriginSize();
    // The maximum anchor has moved onto the minimum, (0.1, 0.2). With both anchors on one point
    // the parent no longer stretches the rect, so its size is the size delta alone.
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.1f, 0.2f));
    EXPECT_EQ(rect->size(), engine::Vector2(100, 100));
}

}  // namespace
