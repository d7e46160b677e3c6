// The resource loader: shipped resources, patch files with updates on and off, asynchronous loads,
// read-only data files and the asset file cache.
#include <gtest/gtest.h>

// The fake peer needs the cpp-httplib library linked; its pkg-config target defines
// CPPHTTPLIB_OPENSSL_SUPPORT, which tells us it is there.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT) && __has_include(<httplib.h>)
#include <httplib.h>
#define PARK_TEST_PEER 1
#endif

#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "data/TempResources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/Log.h"
#include "foundation/resources/ResManager.h"
#include "foundation/resources/UResources.h"

using engine::LogCapture;
using engine::LogLevel;
using Plume::Update::FileRequest;
using Plume::Update::ResManager;
using Plume::Update::UResources;

namespace {

class Loader : public park_test::TempResources {
protected:
    static std::string Text(std::string_view path) {
        auto asset = UResources::Load<engine::TextAsset>(path);
        return asset ? asset->text() : "none";
    }
    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(Loader, ShippedResourcesLoadTheSameOnEveryCall) {
    Shipped("Config.json", R"({"AdReward": 5})");
    auto first = UResources::Load<engine::TextAsset>("Config");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), R"({"AdReward": 5})");
    EXPECT_EQ(UResources::Load("Config", engine::AssetKind::Text), first);
    EXPECT_EQ(ResManager::Ins().CachedCount(), 0u);  // shipped resources are not kept here
    EXPECT_EQ(UResources::Load("Missing"), nullptr);
    EXPECT_EQ(UResources::Load<engine::Template>("Config"), nullptr);
    EXPECT_EQ(UResources::PatchKey("UI/Sub/MainBoard"), "UI_!_Sub_!_MainBoard");
}

TEST_F(Loader, PatchFilesCountOnlyWhilePatchesAreOn) {
    Shipped("UI/MainBoard.json", "shipped");
    Downloaded("UI_!_MainBoard", R"({"MainBoard.json": "patched"})");

    // Updates off, as the game boots: a file dropped into the update folder changes nothing.
    EXPECT_EQ(Text("UI/MainBoard"), "shipped");
    EXPECT_FALSE(UResources::ReqFile("UI_!_MainBoard"));

    ResManager::Ins().SetPatchesEnabled(true);
    EXPECT_TRUE(UResources::ReqFile("UI_!_MainBoard"));
    auto patched = UResources::Load<engine::TextAsset>("UI/MainBoard");
    ASSERT_TRUE(patched);
    EXPECT_EQ(patched->text(), "patched");
    // The second load takes the kept object without reading the file again.
    std::filesystem::remove(root / "data/Update/UI_!_MainBoard");
    EXPECT_EQ(UResources::Load<engine::TextAsset>("UI/MainBoard"), patched);
    EXPECT_EQ(UResources::Load("UI/MainBoard"), patched);

    // Switched off again: back to the shipped resource.
    ResManager::Ins().SetPatchesEnabled(false);
    EXPECT_EQ(Text("UI/MainBoard"), "shipped");
}

TEST_F(Loader, PatchContents) {
    Shipped("UI/Board.json", "shipped");
    ResManager::Ins().SetPatchesEnabled(false);
    struct Case {
        const char* patch;
        const char* expected;  // text of UI/Board
        size_t errors;
    };
    const Case cases[] = {
        {R"({"Board.txt": "from txt"})", "from txt", 0},
        {R"({"Other.json": "x"})", "none", 0},         // the patch holds no such asset
        {R"({"Board.json": 5})", "none", 0},          // nor a text of it
        {"not json", "shipped", 1},                   // unreadable: the shipped one, with an error
        {R"(["Board.json"])", "shipped", 1},
    };
    for (const Case& c : cases) {
        Downloaded("UI_!_Board", c.patch);
        ResManager::Ins().SetPatchesEnabled(true);  // lists the folder, forgets kept objects
        LogCapture log;
        EXPECT_EQ(Text("UI/Board"), c.expected) << c.patch;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.patch;
        ResManager::Ins().SetPatchesEnabled(false);
    }
}

TEST_F(Loader, TemplatesComeFromPatchesToo) {
    Downloaded("UI_!_Dialog", R"({"Dialog.template.json": "{\"name\": \"Patched\", \"children\": [{\"name\": \"Close\"}]}",
                                  "Dialog.json": "a text of the same name"})");
    ResManager::Ins().SetPatchesEnabled(true);
    auto dialog = UResources::Load<engine::Template>("UI/Dialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->root().name, "Patched");
    ASSERT_EQ(dialog->root().children.size(), 1u);
    EXPECT_EQ(UResources::Load("UI/Dialog"), dialog);  // any kind: the template first
    auto text = UResources::Load<engine::TextAsset>("UI/Dialog");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "a text of the same name");
}

TEST_F(Loader, KeptPatchObjectsAreDroppedOneFrameAfterASceneLoad) {
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    Downloaded("Words", R"({"Words.json": "patched"})");
    ResManager::Ins().SetPatchesEnabled(true);
    auto first = UResources::Load("Words");
    ASSERT_TRUE(first);
    EXPECT_EQ(ResManager::Ins().CachedCount(), 1u);
    engine::SceneManager::LoadScene("Empty");
    EXPECT_EQ(ResManager::Ins().CachedCount(), 1u);
    engine::Application::Frame(1.0 / 60);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(ResManager::Ins().CachedCount(), 0u);
    auto again = UResources::Load("Words");  // read from the file again
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
}

TEST_F(Loader, AsyncLoadsOfOnePathShareOneLoad) {
    Shipped("Config.json", "{}");
    std::vector<std::string> calls;
    UResources::AssetPtr a, b;
    UResources::LoadAsync("Config", [&](const UResources::AssetPtr& r) { calls.push_back("first"); a = r; });
    UResources::LoadAsync<engine::TextAsset>("Config", [&](std::shared_ptr<const engine::TextAsset>) {
        calls.push_back("typed");
    });
    UResources::LoadAsync("Config", [&](const UResources::AssetPtr& r) { calls.push_back("second"); b = r; });
    UResources::LoadAsync("Missing", [&](const UResources::AssetPtr& r) { calls.push_back(r ? "found" : "none"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ResManager::Ins().LoadsUnderWay(), 3u);  // Config (any), Config (text), Missing
    engine::Application::Frame(1.0 / 60);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(ResManager::Ins().LoadsUnderWay(), 0u);
    // The joined caller right after the first; the other loads after.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "typed", "none"}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);

    // An object already kept from a patch is handed over at once.
    Downloaded("Config", R"({"Config.json": "patched"})");
    ResManager::Ins().SetPatchesEnabled(true);
    auto kept = UResources::Load("Config");
    UResources::AssetPtr now;
    UResources::LoadAsync("Config", [&](const UResources::AssetPtr& r) { now = r; });
    EXPECT_EQ(now, kept);

    // A load cut off by an engine reset does not hold back later loads of the same path.
    ResManager::Ins().SetPatchesEnabled(false);
    UResources::LoadAsync("Config", [&](const UResources::AssetPtr&) { calls.push_back("lost"); });
    engine::Application::Reset();
    UResources::LoadAsync("Config", [&](const UResources::AssetPtr& r) { calls.push_back(r ? "after reset" : "none"); });
    engine::Application::Frame(1.0 / 60);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(calls.back(), "after reset");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "lost"), 0);
}

TEST_F(Loader, ReadOnlyDataFiles) {
    Shipped("language.txt", "zh");
    auto request = UResources::LoadStreamingAsset("language.txt");
    EXPECT_TRUE(request->Ok());
    EXPECT_EQ(request->text(), "zh");
    EXPECT_TRUE(request->url.starts_with("file://"));

    for (const char* bad : {"missing.txt", "../outside.txt", "/etc/hostname"}) {
        auto failed = UResources::LoadStreamingAsset(bad);
        EXPECT_TRUE(failed->isDone) << bad;
        EXPECT_FALSE(failed->error.empty()) << bad;
        EXPECT_TRUE(failed->bytes.empty()) << bad;
    }

    // A downloaded file with the same name, extension aside, is read instead while patches are on.
    Downloaded("language.json", "en");
    EXPECT_EQ(UResources::LoadStreamingAsset("language.txt")->text(), "zh");
    ResManager::Ins().SetPatchesEnabled(true);
    EXPECT_EQ(UResources::LoadStreamingAsset("language.txt")->text(), "en");

    std::shared_ptr<FileRequest> later;
    UResources::LoadStreamingAssetAsync("missing.txt", [&](std::shared_ptr<FileRequest> r) { later = r; });
    EXPECT_FALSE(later);
    engine::Application::Frame(1.0 / 60);
    engine::Application::Frame(1.0 / 60);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->error.empty());
}

TEST_F(Loader, AssetCacheWritesOnceAndReadsTheCachedCopy) {
    // The hash names cache files across runs, so it is pinned: FNV-1a, as a signed number.
    EXPECT_EQ(UResources::AddressHash(""), -2128831035);
    EXPECT_EQ(UResources::AddressHash("a"), -468965076);
    const std::string url = "https://cdn.example.com/head/42.png";
    const std::string dir = (root / "data/Head/").string();
    std::filesystem::path file = UResources::AssetCachePath(dir, url);
    EXPECT_EQ(file, std::filesystem::path(dir + std::to_string(UResources::AddressHash(url))));
    EXPECT_EQ(UResources::AssetCachePath("Head/", url), root / "data" / ("Head/" + std::to_string(UResources::AddressHash(url))));

    // Nothing cached, and the network is off: the request fails and nothing is written.
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "network.reachable", "false");
    auto fetched = UResources::LoadAsset(dir, url);
    EXPECT_TRUE(fetched->isDone);
    EXPECT_FALSE(fetched->error.empty());
    {
        LogCapture log;
        EXPECT_FALSE(UResources::SaveAsset(dir, url, *fetched));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    FileRequest picture{url, "first bytes", "", true};
    EXPECT_TRUE(UResources::SaveAsset(dir, url, picture));
    FileRequest newer{url, "second bytes", "", true};
    EXPECT_TRUE(UResources::SaveAsset(dir, url, newer));
    EXPECT_EQ(ReadAll(file), "first bytes");

    auto cached = UResources::LoadAsset(dir, url);
    EXPECT_TRUE(cached->Ok());
    EXPECT_EQ(cached->bytes, "first bytes");
    EXPECT_TRUE(cached->url.starts_with("file:///"));

    EXPECT_TRUE(UResources::RemoveAsset(dir, url));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(UResources::RemoveAsset(dir, url));

    // A local address is read as it is.
    WriteFile(root / "local.bin", "local");
    auto local = UResources::LoadAsset(dir, "file://" + (root / "local.bin").string());
    EXPECT_EQ(local->bytes, "local");
}

#ifdef PARK_TEST_PEER
// A picture fetched once from its address, kept, and read from the cache after that.
TEST_F(Loader, RemoteAssetsAreFetchedThenReadFromTheCache) {
    httplib::Server server;
    int served = 0;
    server.Get("/head.png", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("png bytes", "image/png");
    });
    server.Get("/gone.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const std::string dir = "Head/";

    auto fetched = UResources::LoadAsset(dir, base + "/head.png");
    ASSERT_TRUE(fetched->Ok()) << fetched->error;
    EXPECT_EQ(fetched->bytes, "png bytes");
    EXPECT_TRUE(UResources::SaveAsset(dir, base + "/head.png", *fetched));
    auto cached = UResources::LoadAsset(dir, base + "/head.png");
    EXPECT_EQ(cached->bytes, "png bytes");
    EXPECT_TRUE(cached->url.starts_with("file:///"));
    EXPECT_EQ(served, 1);

    auto missing = UResources::LoadAsset(dir, base + "/gone.png");
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->error.empty());
    EXPECT_FALSE(UResources::SaveAsset(dir, base + "/gone.png", *missing));

    // The waiting-free form answers on a later frame.
    std::shared_ptr<FileRequest> later;
    UResources::RemoveAsset(dir, base + "/head.png");
    UResources::LoadAssetAsync(dir, base + "/head.png", [&](std::shared_ptr<FileRequest> r) { later = r; });
    for (int i = 0; i < 500 && !later; ++i) {
        engine::Application::Frame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(later);
    EXPECT_EQ(later->bytes, "png bytes");
    EXPECT_EQ(served, 2);

    server.stop();
    thread.join();
}
#endif

}  // namespace
