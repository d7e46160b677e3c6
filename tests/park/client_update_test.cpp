// The update manager switched on, against a loopback update service: the check and its answers,
// downloads checked against their digests before they replace a file, the local index, resuming,
// and answers or files that must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/update/UpdateManager.h"
#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "foundation/resources/ResManager.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/MD5Util.h"
#include "json/JToken.h"
#include "support/FormPeer.h"
#include "support/GameTest.h"

using namespace std::chrono_literals;
using Plume::Security::MD5Util;
using Plume::Update::ResManager;
using Plume::Update::UpdateManager;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCheck = "/check";

// Turns the manager's calls into text, so a test can compare their order and their arguments as
// one list. Names of failed downloads are left out.
struct Recorder : Plume::Update::IUpdateListener {
    std::vector<std::string> events;
    void OnPassUpdate() override { events.push_back("pass"); }
    void OnFindMainUpdate(const std::string& info) override { events.push_back("main " + info); }
    void OnFindPatchUpdate(const std::string& info, float size) override {
        events.push_back("patch " + info + " " + std::to_string(static_cast<int>(size)));
    }
    void OnPatchDownloadProgress(const std::string& name, float progress, int current, int total) override {
        // How many partial reports come depends on how the bytes arrive, so just the completed
        // files are recorded.
        if (progress >= 1) events.push_back("got " + name + " " + std::to_string(current) + "/" + std::to_string(total));
    }
    void OnPatchDownloadFail(const std::string&) override { events.push_back("download failed"); }
    void OnPatchDownloadFinish() override { events.push_back("finished"); }
    void OnVerifyStart() override { events.push_back("verify"); }
    void OnVerifyFail() override { events.push_back("verify failed"); }
    void OnVerifySuccess() override { events.push_back("verified"); }
    void OnError(const std::string& error) override { events.push_back("error " + error); }
};

// Runs the update manager against a loopback service and a real update folder. A test may first
// store an index and files, then calls Start, which reads them, Check, which sends one check and
// waits for its answer, and GotoPatchUpdate, which downloads what was offered. Results are read
// from the listener's events, the folder, the stored index and the peer's requests.
class Updates : public testing_support::GameTest {
protected:
    testing_support::FormPeer peer;
    Recorder listener;

    void TearDown() override {
        // The resource manager is shared by the whole process, so the files it took into use here
        // must not reach the next test.
        ResManager::Reset();
        GameTest::TearDown();
    }
    static bool Pump(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static fs::path Dir() { return ResManager::UpdateDir(); }
    static std::string Md5(const std::string& text) { return MD5Util::GetMD5(std::string_view(text)); }
    // A missing file reads as an empty string, so tests that care about existence ask the file
    // system instead.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The folder may not exist before the manager has run, so it is created here. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A stored local index of package `version` with these patches (name, version, digest).
    static void StoreIndex(int version, int patchVersion, const std::string& patches) {
        Write(Dir() / ".patchIndex",
              Plume::Security::DESUtil::DefaultEncrypt(R"({"Version":)" + std::to_string(version) +
                                                        R"(,"PatchVersion":)" + std::to_string(patchVersion) +
                                                        R"(,"PatchBaseURL":"","Patches":)" + patches + "}"));
    }
    // Decrypts and parses the index as it lies on disk, so tests see what a later start would
    // read, not what the manager holds in memory.
    static Plume::Data::Json::JTokenPtr StoredIndex() {
        return Plume::Data::Json::JToken::Parse(Plume::Security::DESUtil::DefaultDecrypt(Read(Dir() / ".patchIndex")));
    }
    // The address is a template filled with a patch's name and version: "a" at version 1 is
    // fetched from /files/a-1. Type 2 offers patches, type 1 a new package, and type 0 has nothing
    // new.
    std::string Answer(int type, const std::string& patches, int patchVersion = 3) const {
        return R"({"P":{"Type":)" + std::to_string(type) + R"(,"PatchVersion":)" + std::to_string(patchVersion) +
               R"(,"URL":")" + peer.Url("/files/{0}-{1}") + R"(","Info":"new things","Patches":)" + patches + "}}";
    }
    // The name goes into the JSON unescaped, so a caller must pass it already escaped. Size
    // defaults to 10, which shows up in the "patch new things 10" events.
    static std::string Entry(const std::string& name, int version, const std::string& md5, int size = 10) {
        return "\"" + name + R"(":{"Version":)" + std::to_string(version) + R"(,"Size":)" + std::to_string(size) +
               R"(,"MD5":")" + md5 + "\"}";
    }
    UpdateManager* Start(int version = 5) {
        UpdateManager* m = UpdateManager::Ins();
        m->Init(version, true);
        return m;
    }
    // Sends a check and waits until its answer has reached the listener (every answer says something).
    void Check(UpdateManager* m) {
        auto custom = Plume::Data::Json::JObject::New();
        custom->Set("appId", Plume::Data::Json::JString::New("a1"));
        // Counting from here lets a test check several times with one listener; older events do
        // not end the wait.
        const size_t before = listener.events.size();
        m->CheckUpdate(peer.Url(kCheck), custom, &listener);
        ASSERT_TRUE(Pump([&] { return listener.events.size() > before; }));
        // One answer can raise several events, so a few more frames let the rest arrive.
        Frames(3);
    }
    // Waits until the listener last heard `event`.
    bool Heard(const std::string& event) {
        // Looks at the last event alone, so it returns at once if that event was already last
        // before the step being waited for.
        return Pump([&] { return !listener.events.empty() && listener.events.back() == event; });
    }
    // Tells whether the resource manager would serve this name from the update folder; a file may
    // lie there and still not be used.
    static bool Used(const std::string& name) { return ResManager::Ins().FindFile(name) != nullptr; }
};

}  // namespace

TEST_F(Updates, APatchRoundDownloadsChecksRecordsAndChecksAgain) {
    UpdateManager* m = Start();
    EXPECT_EQ(m->PatchVersionCode(), 0);
    // Two answers are needed, because a finished round sends a second check by itself, and that
    // one ends in "pass".
    peer.Script(kCheck, {Answer(2, "{" + Entry("a", 1, Md5("AAA"), 4) + "," + Entry("b", 2, Md5("BBB"), 6) + "}"),
                         Answer(0, "{}")});
    peer.Script("/files/a-1", {"AAA"});
    peer.Script("/files/b-2", {"BBB"});
    Check(m);
    EXPECT_FALSE(m->isEnable());
    const auto sent = peer.Requests(kCheck).at(0);
    EXPECT_EQ(sent.Names(), (std::vector<std::string>{"P"}));
    // The caller's own fields follow the two version numbers in the request.
    EXPECT_EQ(sent.Field("P"), R"({"version":5,"patchVersion":0,"appId":"a1"})");
    // The offered size is the sum over the patches: 4 + 6 = 10.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"patch new things 10"}));

    m->GotoPatchUpdate();
    ASSERT_TRUE(Heard("pass"));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"patch new things 10", "got a 1/2", "got b 2/2", "finished",
                                                         "verify", "verified", "pass"}));
    EXPECT_EQ(Read(Dir() / "a"), "AAA");
    EXPECT_EQ(Read(Dir() / "b"), "BBB");
    EXPECT_TRUE(Used("a"));
    EXPECT_TRUE(Used("b"));
    EXPECT_EQ(m->PatchVersionCode(), 3);
    auto index = StoredIndex();
    EXPECT_EQ((*index)["Version"]->AsInt(), 5);
    EXPECT_EQ((*index)["PatchVersion"]->AsInt(), 3);
    // The size is kept as a floating-point number, so the 6 from the answer is written back as
    // 6.0.
    EXPECT_EQ((*(*index)["Patches"])["b"]->ToString(), R"({"Version":2,"Size":6.0,"MD5":")" + Md5("BBB") + "\"}");
    // The second check already reports patch version 3, so the new index is in effect before it is
    // sent.
    EXPECT_EQ(peer.Requests(kCheck).at(1).Field("P"), R"({"version":5,"patchVersion":3,"appId":"a1"})");
    // The check cleared the flag: a second call sends nothing.
    m->CheckUpdate(peer.Url(kCheck), nullptr, &listener);
    Frames(5);
    EXPECT_EQ(peer.Requests(kCheck).size(), 2u);
}

TEST_F(Updates, SwitchedOffNothingIsReadOrSent) {
    StoreIndex(5, 4, "{" + Entry("a", 1, Md5("AAA")) + "}");
    Write(Dir() / "a", "AAA");
    UpdateManager* m = UpdateManager::Ins();
    m->Init(5, false);
    // Switched off gives -1, while switched on without an index gives 0. The stored index fits
    // package 5 and would otherwise be taken.
    EXPECT_EQ(m->PatchVersionCode(), -1);
    m->CheckUpdate(peer.Url(kCheck), nullptr, &listener);
    Frames(5);
    EXPECT_EQ(peer.Count(), 0u);
    EXPECT_FALSE(Used("a"));
    // Switched off also means that nothing is cleared: the file stays on disk, unused.
    EXPECT_TRUE(fs::exists(Dir() / "a"));
}

TEST_F(Updates, AnIndexOfAnotherPackageOrOneThatDoesNotReadClearsTheFolder) {
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"another version", [] { StoreIndex(4, 2, "{" + Entry("a", 1, Md5("AAA")) + "}"); }},
        {"not encrypted", [] { Write(Dir() / ".patchIndex", "garbage"); }},
        {"not an object", [] { Write(Dir() / ".patchIndex", Plume::Security::DESUtil::DefaultEncrypt("[1]")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both singletons start anew for each case, so nothing taken into use by the case before
        // can hide a failure.
        ResetProcess();
        ResManager::Reset();
        c.store();
        Write(Dir() / "a", "AAA");
        engine::LogCapture log;
        UpdateManager* m = Start();
        EXPECT_EQ(m->PatchVersionCode(), 0);
        EXPECT_FALSE(fs::exists(Dir() / "a"));
        EXPECT_FALSE(Used("a"));
        // An index from another package is no damage, so the error is expected just for the two
        // that cannot be read.
        if (std::string(c.name) != "another version") {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "patch index"), 1u);
        }
    }
}

TEST_F(Updates, ATamperedFileStaysUnusedAndIsOfferedAgain) {
    StoreIndex(5, 3, "{" + Entry("a", 1, Md5("AAA")) + "," + Entry("b", 1, Md5("BBB")) + "}");
    // The index expects the digest of "AAA", so this content fails the check at start, while b
    // matches and is used.
    Write(Dir() / "a", "XXX");
    Write(Dir() / "b", "BBB");
    engine::LogCapture log;
    UpdateManager* m = Start();
    EXPECT_FALSE(Used("a"));
    EXPECT_TRUE(Used("b"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"a\""), 1u);
    // The service offers nothing in either answer, so the repair of "a" has to come from the local
    // index.
    peer.Script(kCheck, {Answer(0, "{}"), Answer(0, "{}")});
    peer.Script("/files/a-1", {"AAA"});
    Check(m);
    // The offered size is 10, that of "a" alone; with the intact b it would be 20.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"verify", "patch new things 10", "verify failed"}));
    m->GotoPatchUpdate();
    ASSERT_TRUE(Heard("pass"));
    EXPECT_EQ(Read(Dir() / "a"), "AAA");
    EXPECT_TRUE(Used("a"));
    EXPECT_EQ(peer.Requests("/files/b-1").size(), 0u);
}

TEST_F(Updates, APatchWithoutADigestRemovesItsFile) {
    StoreIndex(5, 3, "{" + Entry("a", 1, Md5("AAA")) + "}");
    Write(Dir() / "a", "AAA");
    UpdateManager* m = Start();
    ASSERT_TRUE(Used("a"));
    // An empty digest marks the patch as a removal: "a" is deleted and nothing is downloaded for
    // it.
    peer.Script(kCheck, {Answer(2, "{" + Entry("a", 2, "") + "}", 4), Answer(0, "{}")});
    Check(m);
    m->GotoPatchUpdate();
    ASSERT_TRUE(Heard("pass"));
    EXPECT_FALSE(fs::exists(Dir() / "a"));
    EXPECT_FALSE(Used("a"));
    // The removal stays in the index at version 2, so the manager knows this patch has been
    // applied.
    EXPECT_EQ((*(*StoredIndex())["Patches"])["a"]->ToString(), R"({"Version":2,"Size":10.0,"MD5":""})");
    EXPECT_EQ(peer.Requests("/files/a-2").size(), 0u);
}

TEST_F(Updates, ADownloadThatDoesNotMatchItsDigestKeepsTheOldFileAndAFailureResumesLater) {
    StoreIndex(5, 3, "{" + Entry("a", 1, Md5("AAA")) + "}");
    Write(Dir() / "a", "AAA");
    UpdateManager* m = Start();
    peer.Script(kCheck, {Answer(2, "{" + Entry("a", 2, Md5("AAA2")) + "," + Entry("b", 1, Md5("BBB")) + "}", 4)});
    // The first answer does not match the digest, the second does. The round stops at the broken
    // "a", so b's "oops" is not used up until the second round.
    peer.Script("/files/a-2", {"AAA2-but-broken", "AAA2"});
    peer.Script("/files/b-1", {"oops", "BBB"});
    Check(m);
    m->GotoPatchUpdate();
    ASSERT_TRUE(Pump([&] { return !listener.events.empty() && listener.events.back() == "download failed"; }));
    EXPECT_EQ(Read(Dir() / "a"), "AAA");
    EXPECT_TRUE(Used("a"));
    // The index still names version 1, in step with the old file that was kept. Moving it ahead
    // would make the good old file fail its check at the next start.
    EXPECT_EQ((*(*(*StoredIndex())["Patches"])["a"])["Version"]->AsInt(), 1);
    EXPECT_FALSE(fs::exists(Dir() / "b"));
    // Downloads go to a side file first; a refused one must not leave it behind.
    for (const auto& entry : fs::directory_iterator(Dir()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();

    // Again: a arrives whole, b is broken; the third time only b is fetched.
    m->GotoPatchUpdate();
    // The last event is already "download failed" from the first round, so waiting for it would
    // end at once. The second failure is counted instead.
    ASSERT_TRUE(Pump([&] { return std::count(listener.events.begin(), listener.events.end(), "download failed") == 2; }));
    EXPECT_EQ(Read(Dir() / "a"), "AAA2");
    // "a" is recorded as soon as it is in place, although the round as a whole fails on b. That is
    // why the third round does not fetch it again.
    EXPECT_EQ((*(*(*StoredIndex())["Patches"])["a"])["Version"]->AsInt(), 2);
    peer.Script(kCheck, {Answer(0, "{}")});
    m->GotoPatchUpdate();
    ASSERT_TRUE(Pump([&] { return !listener.events.empty() && listener.events.back() == "pass"; }));
    EXPECT_EQ(peer.Requests("/files/a-2").size(), 2u);
    EXPECT_EQ(peer.Requests("/files/b-1").size(), 2u);  // not in the first round, which a stopped
    EXPECT_EQ(Read(Dir() / "b"), "BBB");
    EXPECT_TRUE(Used("b"));
}

TEST_F(Updates, ANameThatIsNoPlainFileNameIsAnErrorAndTouchesNothing) {
    const fs::path outside = dataDir() / "outside";
    Write(outside, "mine");
    // Covers ways out of the folder, the index's own file, subfolders with either separator, an
    // empty name and a hidden one. The doubled backslashes leave two in the JSON text, which parse
    // to one.
    for (const char* name : {"../outside", "..", ".patchIndex", "sub/a", "sub\\\\a", "", ".hidden"}) {
        SCOPED_TRACE(name);
        listener.events.clear();
        ResetProcess();
        UpdateManager* m = Start();
        // The bad entry has an empty digest, which asks for a removal, so accepting "../outside"
        // would delete the file checked below. The valid "a" beside it shows that the whole answer
        // is refused, not just the one entry.
        peer.Script(kCheck, {Answer(2, "{" + Entry(name, 1, "") + "," + Entry("a", 1, Md5("AAA")) + "}")});
        Check(m);
        ASSERT_EQ(listener.events.size(), 1u);
        EXPECT_TRUE(listener.events[0].starts_with("error ")) << listener.events[0];
        m->GotoPatchUpdate();
        Frames(5);
        EXPECT_EQ(peer.Requests("/files/a-1").size(), 0u);
        EXPECT_EQ(Read(outside), "mine");
    }
}

TEST_F(Updates, AnswersThatAreNoUpdateGoToTheError) {
    UpdateManager* m = Start();
    struct Case {
        std::string answer;
        std::string event;
    };
    // The package offer must stay last, because the go-to after the loop opens the address that
    // this answer left in the manager.
    const Case cases[] = {
        {"not json", "error the update answer is not JSON"},
        {R"({"E":"busy"})", "error busy"},
        {R"({"P":{"Type":1,"URL":"https://park.test/new","Info":"v2"}})", "main v2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        listener.events.clear();
        // A check clears the enabled flag, so without a new Init the second case would send
        // nothing and the wait would time out.
        m->Init(5, true);
        peer.Script(kCheck, {c.answer});
        Check(m);
        EXPECT_EQ(listener.events, (std::vector<std::string>{c.event}));
    }
    // Only after an answer that offers a new package does the go-to open its page.
    m->GoToMainUpdate();
    ASSERT_FALSE(engine::Application::OpenedURLs().empty());
    EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://park.test/new");
}
