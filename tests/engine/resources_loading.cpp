// Resources::Load of texts, atlases and sprites from the read-only data folder, with its cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

using namespace engine;

namespace {

// The cache is emptied on both sides of a test, so no asset loaded from another folder is found
// here and none from this folder is left for later tests.
struct ResourcesLoading : ::testing::Test {
    void SetUp() override {
        // The path is joined from two adjacent literals by the compiler, so PARK_SOURCE_DIR must
        // be defined as a quoted string.
        Settings::SetRaw(Settings::Layer::Override, "resources-dir", PARK_SOURCE_DIR "/tests/engine/data");
        Resources::UnloadAll();
    }
    void TearDown() override {
        Resources::UnloadAll();
        Settings::ClearLayer(Settings::Layer::Override);
    }
};

TEST_F(ResourcesLoading, TextsByPathWithoutExtension) {
    auto config = Resources::LoadText("Config");
    ASSERT_NE(config, nullptr);
    // The text comes back byte for byte, with its line end; nothing parses it although the file is
    // JSON.
    EXPECT_EQ(config->text(), "{ \"speed\": 2 }\n");
    EXPECT_EQ(config->file().filename(), "Config.json");
    EXPECT_EQ(Resources::LoadText("Notes")->text(), "plain notes\n");  // .txt when there is no .json
    EXPECT_EQ(Resources::LoadText("Config"), config);                  // cached
    EXPECT_EQ(Resources::LoadText("Missing"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Config"), nullptr);  // a text is no template

    // Any kind: whatever file the path names.
    EXPECT_EQ(Resources::Load("Config")->kind(), AssetKind::Text);
    EXPECT_EQ(Resources::Load("UI/Sample")->kind(), AssetKind::Template);
    EXPECT_EQ(Resources::Load("Atlas/Icons")->kind(), AssetKind::Atlas);
    // Both calls give the same object, so loading by any kind and by a given kind share one cache
    // entry.
    EXPECT_EQ(Resources::Load("UI/Sample"), Resources::LoadTemplate("UI/Sample"));

    size_t cached = Resources::CachedCount();
    // The four are Config, Notes, UI/Sample and Atlas/Icons. Repeated loads add nothing, and
    // neither does the path that was missing.
    EXPECT_EQ(cached, 4u);
    Resources::UnloadAll();
    EXPECT_EQ(Resources::CachedCount(), 0u);
    auto reloaded = Resources::LoadText("Config");
    // The old asset is still held by config, so its address cannot be reused and a different
    // pointer proves a new load.
    EXPECT_NE(reloaded, config);
    EXPECT_EQ(config->text(), reloaded->text());  // the old one stays valid
}

// A path must be made of plain names joined by single slashes. Refused are parent and current
// folder steps, a leading or trailing slash, a doubled one, a backslash, a drive prefix and the
// empty path. "UI/../Config" would end inside the folder and is refused all the same.
TEST_F(ResourcesLoading, PathsOutsideTheFolderAreRefused) {
    for (const char* path : {"../data/Config", "/etc/passwd", "UI/../Config", "UI//Sample", "./Config", "", "C:Config",
                             "UI\\Sample", "UI/"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr);
        // A refusal is an error in the log, exactly one for each path, unlike a path that is well
        // formed but names nothing.
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1u);
    }
}

TEST_F(ResourcesLoading, SpritesByNameInAtlases) {
    auto atlas = Resources::LoadAtlas("Atlas/Icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->texture(), "Atlas/Icons.png");
    EXPECT_EQ(atlas->sprites().size(), 3u);
    SpriteRef coin = atlas->GetSprite("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->size, Vector2(64, 64));  // the first of a name wins
    EXPECT_EQ(coin->rect, Rect(0, 0, 64, 64));
    EXPECT_EQ(coin->key(), "Atlas/Icons:coin");
    SpriteRef gem = atlas->GetSprite("gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->rect, Rect(64, 0, 48, 32));
    EXPECT_EQ(gem->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(atlas->GetSprite("none"), nullptr);
    // A sprite key is the atlas path, a colon and the sprite's name; it leads to the very sprite
    // object the atlas hands out.
    EXPECT_EQ(Resources::LoadSprite("Atlas/Icons:gem"), gem);

    struct Case {
        const char* key;
        const char* error;
    };
    // One case for each step that can fail: the atlas has no such sprite, there is no such atlas,
    // and the key has no colon to split at.
    const Case missing[] = {
        {"Atlas/Icons:none", "no sprite \"none\" in atlas \"Atlas/Icons\""},
        {"Atlas/Nowhere:coin", "no atlas \"Atlas/Nowhere\""},
        {"coin", "expected \"atlas:sprite\""},
    };
    for (const Case& c : missing) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        EXPECT_EQ(Resources::LoadSprite(c.key), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1u);
    }
}

TEST_F(ResourcesLoading, BadAtlasEntriesAreLoggedAndLeftOut) {
    LogCapture log;
    auto atlas = Resources::LoadAtlas("Broken/Sprites");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->sprites().size(), 1u);
    EXPECT_NE(atlas->GetSprite("star"), nullptr);
    // The index counts entries in the file, not in sprites(): entries 0 to 2 are left out, so
    // "star" is the only sprite that remains.
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprites.atlas.json: sprites[0]: a sprite needs a name"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprites.atlas.json: sprites[1].size: expected [x, y], found a string"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprites.atlas.json: sprites[2]: expected an object"), 1u);

    auto empty = Resources::LoadAtlas("Broken/NoList");
    // A file without a usable list still gives an atlas, only an empty one, so the caller gets no
    // null here and has to rely on the log.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->sprites().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "NoList.atlas.json: expected an object with a \"sprites\" array"), 1u);
}

TEST(ResourcesJson, ParsesIntoOrderedValues) {
    std::string error;
    auto v = ParseJson(R"(// comment
        {"b": 1, "a": [true, null, 2.5, "x\u00e9"], "big": 12345678901, "f": 0.1})", &error);
    ASSERT_TRUE(v) << error;
    // The key "b" stays before "a": objects keep the order of the source and are not sorted.
    EXPECT_EQ(v->ToText(), R"({"b":1,"a":[true,null,2.5,"xé"],"big":12345678901,"f":0.1})");
    EXPECT_EQ(v->Find("f")->asFloat(), 0.1f);
    EXPECT_EQ(v->Find("f")->asDouble(), 0.1);

    // In turn: nothing, blanks only, a missing value, an object left open, and two with text after
    // the value. Each must also give a reason.
    for (const char* bad : {"", "  ", "{\"a\": }", "{\"a\": 1", "{} x", "[1,]x"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(ParseJson(bad, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
