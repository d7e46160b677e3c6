// The layered client configuration and its shipped resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/backend/TarnikCenter.h"
#include "client/core/ClientConfig.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace {

using GameClient::ClientConfig;
namespace Json = Plume::Data::Json;

// Lets a test write a layer as JSON text in place.
Json::JObjectPtr Obj(std::string_view text) { return Json::JObject::Parse(text); }

TEST(ClientConfigLayers, ThirdOverServerOverNativeWithNullFallingThroughAndWrongTypesKeepingTheValue) {
    // The topmost layer with a value other than null decides, and only then is its type looked at.
    // In the fourth row "five" hides the server's 7 but is no number, so the field stays at its
    // default 3. In the second, null lets the server's 200 through. 300 and 3 are the defaults.
    struct Case {
        const char* native;
        const char* server;
        const char* third;
        int luckyGameCD;
        int extraSign;
    } cases[] = {
        {"{}", R"({"LuckyGameCD": 200})", R"({"LuckyGameCD": 120})", 120, 3},
        {"{}", R"({"LuckyGameCD": 200})", R"({"LuckyGameCD": null})", 200, 3},
        {R"({"LuckyGameCD": 10})", "{}", R"({"LuckyGameCD": null})", 10, 3},
        {"{}", R"({"extraSign": 7})", R"({"extraSign": "five"})", 300, 3},
        {R"({"extraSign": 9})", "{}", "{}", 300, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.native) + c.server + c.third);
        // A new configuration for each row, since layers only merge and would carry values over.
        ClientConfig config;
        config.UpdateNativeConfig(Obj(c.native));
        // The third layer first: a later server value must still not show through it.
        config.UpdateThirdConfig(Obj(c.third));
        config.UpdateServerConfig(Obj(c.server));
        EXPECT_EQ(config.LuckyGameCD, c.luckyGameCD);
        EXPECT_EQ(config.extraSign, c.extraSign);
    }
}

TEST(ClientConfigLayers, DefaultsHoldUntilTheFirstUpdate) {
    ClientConfig config;
    EXPECT_EQ(config.TypeName, "test");
    EXPECT_TRUE(config.WatchAdGuide);
    EXPECT_TRUE(config.SupportFeedback);
    EXPECT_EQ(config.LandADUpgradeTime, 60);
    EXPECT_EQ(config.AixinMaxMulGetRound, 20);
    EXPECT_FLOAT_EQ(config.PInterAfterGame, 0.5f);
    EXPECT_EQ(config.WeatherID, -1);
    EXPECT_FALSE(config.AdHideTime);
    // A key no layer has gives a token that says it is none, not a null pointer, so it can be
    // asked without a check.
    EXPECT_TRUE(config["InterAd"]->IsNone());
    // Keys under their own names, not the fields'.
    config.UpdateNativeConfig(Obj(R"({"maxMulGetRound": 5, "AW_WeatherId": 2, "share_url": "u", "AW_IsDayNight": false,
                                      "PInterAfterGame": 0.25, "PLandADUpgrade": 1})"));
    EXPECT_EQ(config.AixinMaxMulGetRound, 5);
    EXPECT_EQ(config.WeatherID, 2);
    EXPECT_EQ(config.ShareURL, "u");
    EXPECT_FALSE(config.is_Day);
    EXPECT_FLOAT_EQ(config.PInterAfterGame, 0.25f);
    // The update above did carry PLandADUpgrade, but the field keeps its default: a key spelled
    // like the field does not set it.
    EXPECT_FLOAT_EQ(config.PLandADUpgrade, -0.2f);
}

TEST(ClientConfigLayers, LayersOnlyMergeSoAServerValueOutlivesLaterUpdates) {
    ClientConfig config;
    config.UpdateServerConfig(Obj(R"({"SupportFeedback": false, "AdHideTime": [1, 2]})"));
    config.UpdateNativeConfig(Obj(R"({"SupportIAP": true})"));
    // An empty update takes nothing away, and the one for the native layer before it did not
    // disturb the server's values either.
    config.UpdateServerConfig(Obj("{}"));
    EXPECT_FALSE(config.SupportFeedback);
    EXPECT_TRUE(config.SupportIAP);
    ASSERT_TRUE(config.AdHideTime);
    EXPECT_EQ(config.AdHideTime->Count(), 2);
    // Unlike a number, which keeps its value on a wrong type, this field becomes null. The text in
    // the third layer also hides the server's array.
    config.UpdateThirdConfig(Obj(R"({"AdHideTime": "never"})"));
    EXPECT_FALSE(config.AdHideTime) << "not an array: none, not the old value";
}

TEST(ClientConfigLayers, EveryUpdateRaisesOnChangeOnceEvenWithNothingToMerge) {
    ClientConfig config;
    int changes = 0;
    // Kept in a variable because the same listener must be handed to RemoveOnChange.
    ClientConfig::ChangeListener listener = [&] { ++changes; };
    config.AddOnChange(listener);
    config.UpdateNativeConfig(Obj("{}"));
    // A null layer is accepted as nothing to merge and still raises the change.
    config.UpdateServerConfig(nullptr);
    config.UpdateThirdConfig(Obj(R"({"LuckyGameCD": 1})"));
    EXPECT_EQ(changes, 3);
    config.RemoveOnChange(listener);
    config.UpdateThirdConfig(Obj("{}"));
    EXPECT_EQ(changes, 3);
}

// Loads the configuration through the resources, so what outlives a test, the backend, the event's
// listeners and the loaded resources, is reset around each one.
class ShippedConfig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        Plume::TarnikCenter::TarnikCenter::Reset();
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        // The event is static, so listeners left on it would be called by later tests.
        Plume::TarnikCenter::TarnikCenter::OnConfigInited.Clear();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
        // Only the test that writes its own resource sets the directory; for the others there is
        // nothing to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(ShippedConfig, DecryptsToTheResourceSettingsAndFollowsTheBackend) {
    auto config = ClientConfig::Load();
    // The shipped values change with each version, so the test asks only that they are filled in.
    EXPECT_FALSE(config->Version.empty());
    EXPECT_GT(config->VersionCode, 0);
    EXPECT_FALSE(config->TarnikAppID.empty());
    EXPECT_FALSE(config->TVMode);
    // The text holds these four settings in this order and neither the version nor the layered
    // values, so the application id can be put in from the object itself.
    EXPECT_EQ(config->ToJson()->ToString(),
              R"({"TVMode":false,"Log":false,"ShowFPS":false,"TarnikAppID":")" + config->TarnikAppID + "\"}");
    // Loading has subscribed the configuration to the backend, so raising the event is enough to
    // fill the server layer.
    Plume::TarnikCenter::TarnikCenter::OnConfigInited.Raise(Obj(R"({"LuckyGameCD": 77})"));
    EXPECT_EQ(config->LuckyGameCD, 77);
    // Drops the only owner. The event raised next must find no listener that still points to it.
    config.reset();
    // A configuration that is gone is not called.
    Plume::TarnikCenter::TarnikCenter::OnConfigInited.Raise(Obj(R"({"LuckyGameCD": 78})"));
}

TEST_F(ShippedConfig, AConfigThatDoesNotDecryptLeavesTheResourceSettingsEmptyWithOneError) {
    // The first text is not base64, while the second is well formed but does not decrypt, so two
    // different steps fail.
    for (const char* text : {"not base64 at all!", "QUJDREVGR0g="}) {
        SCOPED_TRACE(text);
        // Without this the second round would get the text loaded in the first, as both use the
        // same file name.
        engine::Resources::UnloadAll();
        // The process id keeps test programs that run side by side out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("park-clientconfig-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The stream is a temporary, so the file is written and closed before Load reads it.
        std::ofstream(dir_ / "ClientConfig.txt") << text;
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", dir_.string());
        engine::LogCapture log;
        auto config = ClientConfig::Load();
        // Together the two counts say that there is exactly one error and that it names
        // ClientConfig.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "ClientConfig"), 1u);
        EXPECT_EQ(config->Version, "");
        EXPECT_EQ(config->VersionCode, 0);
        EXPECT_EQ(config->TarnikAppID, "");
        config->UpdateNativeConfig(Obj(R"({"LuckyGameCD": 5})"));
        EXPECT_EQ(config->LuckyGameCD, 5) << "the layers still work";
    }
}

}  // namespace
