// The HTTP request queue against a fake peer on the loopback address, on the simulated clock.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/net/HttpManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "support/LoopbackPeer.h"

using namespace engine;
using namespace std::chrono_literals;
using Plume::Http::HttpManager;

namespace {

// "/slow" holds its answer until released, then answers "done"; "/login" greets the posted name;
// "/broken" fails with a 500.
struct SlowPeer : testing_support::LoopbackPeer {
    SlowPeer() {
        HoldGet("/slow", "done");
        server().Post("/login", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("name"), "text/plain");
        });
        server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
    }
    int received() const { return held(); }
};

bool WaitFor(const std::function<bool()>& done, bool frames) {
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        if (frames) Application::Frame(0);  // moves transfers, not the clock
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What the queue reported for one request.
struct Outcome {
    int calls = 0;
    std::optional<std::string> error;
    std::string text;
    bool wwwDone = false;
    std::vector<float> progress;

    Plume::Http::OnHttpResponse Done() {
        return [this](const std::optional<std::string>& e, HttpRequest& www) {
            ++calls;
            error = e;
            text = www.text();
            wwwDone = www.isDone();
        };
    }
    Plume::Http::OnProgress Progress() {
        return [this](float p) { progress.push_back(p); };
    }
};

struct NetHttpManager : ::testing::Test {
    void SetUp() override { Application::Reset(); }
    void TearDown() override {
        Http::AbortAll();
        Application::Reset();
    }
    // Steps of half a second add up exactly, so "20 s" is exactly 20 s.
    static void Run(double seconds) { Application::RunSeconds(seconds, 2); }
    SlowPeer peer;
};

TEST_F(NetHttpManager, LivesOnOnePersistentObjectMadeOnFirstUse) {
    EXPECT_EQ(GameObject::Find("HttpManager(Auto)"), nullptr);
    Outcome a, b;
    HttpManager::SimplePost(peer.Url("/login"), {}, a.Done());
    HttpManager::Get(peer.Url("/slow"), b.Done(), {}, 0);
    GameObject* go = GameObject::Find("HttpManager(Auto)");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(&HttpManager::Instance(), go->GetComponent<HttpManager>());

    // Destroyed, it takes its requests with it; the next request makes a new object.
    Object::Destroy(go);
    Application::Frame(0);
    EXPECT_EQ(GameObject::Find("HttpManager(Auto)"), nullptr);
    EXPECT_EQ(Http::InFlight(), 0u);

    // The new one outlives a scene load, and a request that was running still reports.
    Outcome c;
    HttpManager::Get(peer.Url("/slow"), c.Done(), {}, 0);
    go = GameObject::Find("HttpManager(Auto)");
    ASSERT_NE(go, nullptr);
    SceneManager::RegisterScene("NetOther", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("NetOther"));
    Application::Frame(0);
    EXPECT_EQ(GameObject::Find("HttpManager(Auto)"), go);
    peer.Release();
    ASSERT_TRUE(WaitFor([&] { return c.calls > 0; }, true));
    EXPECT_EQ(c.text, "done");
    Run(1);
    EXPECT_EQ(a.calls + b.calls, 0);
}

TEST_F(NetHttpManager, CompletionCarriesNoErrorOnSuccessAndTheTextOfAFailure) {
    Outcome post, broken, offline;
    engine::HttpForm form;
    form.AddField("name", "Ann & Bo");
    HttpManager::SimplePost(peer.Url("/login"), form, post.Done(), post.Progress());
    HttpManager::SimpleGet(peer.Url("/broken"), broken.Done());
    HttpManager::SimpleGet("", offline.Done());  // no address configured
    ASSERT_TRUE(WaitFor([&] { return post.calls && broken.calls && offline.calls; }, true));

    EXPECT_EQ(post.calls, 1);
    EXPECT_EQ(post.error, std::nullopt);
    EXPECT_EQ(post.text, "hello Ann & Bo");
    ASSERT_FALSE(post.progress.empty());
    EXPECT_EQ(post.progress.back(), 1.0f);  // after the completion, too
    EXPECT_EQ(broken.error, "HTTP 500");
    EXPECT_EQ(broken.text, "oops");
    EXPECT_EQ(offline.error, std::string(HttpRequest::kInvalid));
    Run(30);
    EXPECT_EQ(post.calls + broken.calls + offline.calls, 3);
}

// The race of an answer against the 20 s time-out.
TEST_F(NetHttpManager, TimeOutAtTwentySecondsUnlessTheAnswerIsThereFirst) {
    struct Case {
        const char* name;
        double answerAt;  // seconds after queueing when the peer's answer is in; < 0: never
        std::optional<std::string> error;
    };
    const Case cases[] = {
        {"answer after 19 s", 19, std::nullopt},
        {"answer in the frame that reaches 20 s", 20, std::nullopt},
        {"still running at 20 s", -1, "TimeOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlowPeer slow;
        Application::Reset();
        Run(3);  // the queue's clock need not start at 0
        Outcome out;
        HttpManager::SimpleGet(slow.Url("/slow"), out.Done(), out.Progress());
        ASSERT_TRUE(WaitFor([&] { return slow.received() == 1; }, true));
        if (c.answerAt >= 0) {
            Run(c.answerAt - 0.5);
            EXPECT_EQ(out.calls, 0);
            slow.Release();
            // The answer waits in the socket; the next frame reads it and reaches answerAt.
            ASSERT_TRUE(WaitFor([&] { return slow.answered() == 1; }, false));
            std::this_thread::sleep_for(20ms);
            Run(0.5);
        } else {
            Run(19.5);
            EXPECT_EQ(out.calls, 0);
            Run(0.5);
        }
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.error, c.error);
        ASSERT_FALSE(out.progress.empty());
        if (!c.error) {
            EXPECT_EQ(out.text, "done");
            EXPECT_EQ(out.progress.back(), 1.0f);
        } else {
            // The timed-out transfer is ended: the late answer reaches nobody.
            EXPECT_FALSE(out.wwwDone);
            EXPECT_EQ(Http::InFlight(), 0u);
            slow.Release();
            ASSERT_TRUE(WaitFor([&] { return slow.answered() == 1; }, false));
            Run(5);
        }
        EXPECT_EQ(out.calls, 1);
        Http::AbortAll();
    }
}

TEST_F(NetHttpManager, ATimeOutOfZeroNeverRunsOut) {
    Outcome out;
    HttpManager::Get(peer.Url("/slow"), out.Done(), {}, 0);
    ASSERT_TRUE(WaitFor([&] { return peer.received() == 1; }, true));
    Run(600);
    EXPECT_EQ(out.calls, 0);
    peer.Release();
    ASSERT_TRUE(WaitFor([&] { return out.calls > 0; }, true));
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.error, std::nullopt);
}

TEST_F(NetHttpManager, CallbacksMayQueueRequestsAndOneThatThrowsStopsNoOther) {
    Outcome second, third;
    HttpManager::SimpleGet("", [&](const std::optional<std::string>&, HttpRequest&) {
        HttpManager::SimpleGet("", second.Done());
        throw std::runtime_error("boom");
    }, [&](float) { HttpManager::SimpleGet("", third.Done()); });
    ASSERT_TRUE(WaitFor([&] { return second.calls && third.calls; }, true));
    Run(1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 1);
}

}  // namespace
