// The HTTP service against a fake peer on the loopback address.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/net/Http.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "support/LoopbackPeer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// "/hold" answers "late" only once released.
struct FakePeer : testing_support::LoopbackPeer {
    // Registers the held route before a test can send anything, so a test can keep a transfer open
    // for as long as it needs.
    FakePeer() { HoldGet("/hold", "late"); }
    // True once the peer holds at least one "/hold" request. Tests wait for this before aborting
    // or timing out, so that they act on a transfer that has really reached the peer.
    bool received() const { return held() > 0; }
};

// Runs frames that take no simulated time until `done` holds (at most five seconds of real time).
bool Pump(const std::function<bool()>& done) {
    // The limit is real time because the frames below add nothing to the engine clock. For the
    // same reason a request's own timeout does not run down while pumping.
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        // Requests finish and their completions run inside frames, so without this call the
        // condition would not come true. The sleep after it gives the network real time to answer.
        Application::Frame(0);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Waits in real time, without frames.
bool WaitFor(const std::function<bool()>& done) {
    // For conditions that come true on the peer's side, such as its late answer to a request that
    // has already ended here.
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct NetHttp : ::testing::Test {
    void SetUp() override { Application::Reset(); }
    // Transfers are aborted while the peer still exists, since the fixture's members are destroyed
    // only after TearDown. Clearing the override layer drops the network settings some tests
    // write, so they do not reach the next test.
    void TearDown() override {
        Http::AbortAll();
        Settings::ClearLayer(Settings::Layer::Override);
        Application::Reset();
    }
    // GoogleTest builds a new fixture for each test, so routes registered in one test are unknown
    // to the next.
    FakePeer peer;
};

TEST_F(NetHttp, GetRoundTripWithHeadersRunsItsCompletionOnceInAFrame) {
    std::string token;
    // The handler runs on a thread of the server. The test reads token only after the request is
    // done, when the handler has long finished writing it.
    peer.server().Get("/hello", [&](const httplib::Request& req, httplib::Response& res) {
        token = req.get_header_value("X-Token");
        // httplib keeps headers in a multimap that ignores case, so both lines are sent, and the
        // lookup further down has to choose between two values.
        res.set_header("X-Answer", "first");
        res.set_header("x-answer", "second");
        res.set_content("hello world", "text/plain");
    });
    int calls = 0;
    bool inFrame = false;
    auto request = Http::Get(peer.Url("/hello"), [&](HttpRequest& r) {
        ++calls;
        inFrame = Application::inFrame();
        EXPECT_TRUE(r.isDone());
    }, {{"X-Token", "abc"}});
    // No frame has run since the call, so the request is still open however fast the peer answers.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(Http::InFlight(), 1u);
    ASSERT_TRUE(Pump([&] { return request->isDone(); }));

    // Pump returns in the first frame that leaves the request done, so a count of 1 here means the
    // completion ran no later than that frame.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inFrame);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello world");
    EXPECT_EQ(request->downloadedBytes(), 11u);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(token, "abc");
    EXPECT_EQ(request->GetResponseHeader("X-ANSWER"), "second");  // the last of that name
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain");
    // A header that was not sent gives an empty optional, which differs from a header with an
    // empty value.
    EXPECT_FALSE(request->GetResponseHeader("X-Missing").has_value());
    EXPECT_EQ(Http::InFlight(), 0u);

    // Another second of frames must not run the completion again.
    Application::RunSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(NetHttp, FormPostPercentEncodesNamesAndValues) {
    std::string body, type, field;
    peer.server().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        type = req.get_header_value("Content-Type");
        // httplib decodes a form body into parameters when the content type is the form one, so
        // field shows the name and value after a full round trip.
        field = req.get_param_value("a b");
        res.set_content("ok", "text/plain");
    });
    HttpForm form;
    // Left unescaped, this value would split into a second field, admin=1. Escaped, it stays one
    // value: x%26admin%3D1.
    form.AddField("user", "x&admin=1");
    form.AddField("a b", "雪 100%+");
    form.AddField("n", 7);
    auto request = Http::PostForm(peer.Url("/form"), form);
    ASSERT_TRUE(Pump([&] { return request->isDone(); }));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    // A space becomes %20 and not +, a literal + becomes %2B, and 雪 becomes its three UTF-8 bytes
    // E9 9B AA. Fields keep the order in which they were added.
    EXPECT_EQ(body, "user=x%26admin%3D1&a%20b=%E9%9B%AA%20100%25%2B&n=7");
    EXPECT_EQ(field, "雪 100%+");
    // Progress counts the encoded body, not the raw names and values.
    EXPECT_EQ(request->uploadedBytes(), body.size());
    EXPECT_EQ(request->uploadProgress(), 1.0f);
}

TEST_F(NetHttp, RawPostSendsTheBodyAsItIsWithALengthAndTheCallersHeaders) {
    httplib::Headers seen;
    std::string body;
    peer.server().Post("/raw", [&](const httplib::Request& req, httplib::Response& res) {
        seen = req.headers;
        body = req.body;
        res.set_content(std::string("\x00\x01\xff", 3), "application/octet-stream");
    });
    // The length is given because the second byte is zero: built from a plain literal, the string
    // would end after one byte. Four bytes plus " binary" make 11, the Content-Length expected
    // below.
    const std::string payload("\x78\x00\x9c\xff binary", 11);
    auto request = Http::Post(peer.Url("/raw"), payload,
                              {{"Content-Type", "application/json"}, {"X-Signature", "s1"}});
    ASSERT_TRUE(Pump([&] { return request->isDone(); }));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(body, payload);
    // Returns "-" for a header that was not sent, so the checks below can also state that one is
    // absent. The lookup ignores case, as the map's own ordering does.
    const auto header = [&](const char* name) { auto it = seen.find(name); return it == seen.end() ? "-" : it->second; };
    EXPECT_EQ(header("Content-Type"), "application/json");
    EXPECT_EQ(header("X-Signature"), "s1");
    EXPECT_EQ(header("Content-Length"), "11");
    // With a fixed length the body goes out whole, neither chunked nor held back for a
    // 100-continue answer.
    EXPECT_EQ(header("Transfer-Encoding"), "-");
    EXPECT_EQ(header("Expect"), "-");
    // The answer begins with a zero byte, so a size of 3 shows that it is not handled as a
    // terminated string.
    ASSERT_EQ(request->bytes().size(), 3u);
    EXPECT_EQ(request->bytes()[2], 0xff);
}

TEST_F(NetHttp, AnAnswerOutsideTwoHundredIsAnErrorThatKeepsItsBodyAndIsNotFollowed) {
    int moved = 0;
    peer.server().Get("/moved-here", [&](const httplib::Request&, httplib::Response& res) {
        ++moved;
        res.set_content("elsewhere", "text/plain");
    });
    // The wanted status is part of the path, so one route serves each case: "/status/404" answers
    // 404.
    peer.server().Get(R"(/status/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        // The target is a working route on the same peer, so following the redirect would raise
        // moved.
        if (res.status == 302) res.set_header("Location", peer.Url("/moved-here"));
        res.set_content("status body", "text/plain");
    });
    for (int status : {204, 302, 404, 500}) {
        SCOPED_TRACE(status);
        int calls = 0;
        auto request = Http::Get(peer.Url("/status/" + std::to_string(status)), [&](HttpRequest&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return request->isDone(); }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request->responseCode(), status);
        // 204 lies within 200 to 299 and counts as success. Its text is not checked, since such an
        // answer carries no body.
        if (status == 204) {
            EXPECT_TRUE(request->succeeded());
            continue;
        }
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), "HTTP " + std::to_string(status));
        EXPECT_EQ(request->text(), "status body");
    }
    EXPECT_EQ(moved, 0);
}

TEST_F(NetHttp, RequestsThatCannotStartFailInTheNextFrameAndReachNoPeer) {
    // Atomic because the handler would raise it on a server thread while the test thread reads it.
    std::atomic<int> hits{0};
    peer.server().Get("/count", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("counted", "text/plain");
    });
    // A port nobody listens on: bind one, then let it go.
    int closedPort = 0;
    {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays zero, so the system picks a free one at bind, and getsockname reads back
        // which. The socket never listens.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length), 0);
        closedPort = ntohs(address.sin_port);
        ::close(sock);
    }
    struct Case {
        const char* name;
        HttpRequestSpec options;
        bool unreachable;
        std::string_view error;  // empty: any transport error
    };
    // The first case is stopped by the setting, the next five by their address or headers, and
    // only the last gets as far as connecting. A line break in a value would begin a second
    // header, and X:Y with value 1 would be read as a header X with value "Y: 1".
    const Case cases[] = {
        {"offline", {.url = peer.Url("/count")}, true, HttpRequest::kUnreachable},
        {"no address set", {.url = ""}, false, HttpRequest::kInvalid},
        {"another scheme", {.url = "file:///etc/hostname"}, false, HttpRequest::kInvalid},
        {"space in url", {.url = peer.Url("/count x")}, false, HttpRequest::kInvalid},
        {"header injection",
         {.url = peer.Url("/count"), .headers = {{"X-Name", "a\r\nX-Admin: 1"}}},
         false,
         HttpRequest::kInvalid},
        {"header name with colon", {.url = peer.Url("/count"), .headers = {{"X:Y", "1"}}}, false, HttpRequest::kInvalid},
        {"nobody listening", {.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each case, "true" included, so the offline case does not carry over to those
        // after it.
        Settings::SetRaw(Settings::Layer::Override, "network.reachable", c.unreachable ? "false" : "true");
        EXPECT_EQ(Http::Reachable(), !c.unreachable);
        int calls = 0;
        auto request = Http::Send(c.options, [&](HttpRequest&) { ++calls; });
        // Even a request that is refused outright comes back unfinished. The caller holds it
        // before its completion runs in a later frame.
        EXPECT_FALSE(request->isDone());
        ASSERT_TRUE(Pump([&] { return request->isDone(); }));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(request->succeeded());
        // Zero stands for no answer at all, unlike a failure such as 404, which keeps its code.
        EXPECT_EQ(request->responseCode(), 0);
        if (c.error.empty()) {
            EXPECT_FALSE(request->error().empty());
        } else {
            EXPECT_EQ(request->error(), c.error);
        }
    }
    // Gives a request sent by mistake some frames to arrive before the count is read.
    Application::RunSeconds(0.5);
    EXPECT_EQ(hits, 0);
}

TEST_F(NetHttp, AbortEndsTheTransferAtOnceAndItsCompletionNeverRuns) {
    int calls = 0;
    auto request = Http::Get(peer.Url("/hold"), [&](HttpRequest&) { ++calls; });
    // Waits until the peer holds the request, so the abort meets a running transfer and not one
    // yet to start.
    ASSERT_TRUE(Pump([&] { return peer.received(); }));
    request->Abort();
    // No frame runs between the abort and these checks: the state changes inside Abort itself.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isAborted());
    EXPECT_EQ(request->error(), HttpRequest::kAborted);
    EXPECT_EQ(Http::InFlight(), 0u);
    // Lets the peer send its answer to a request that has already ended. The frames that follow
    // must neither deliver it nor fill in the text.
    peer.Release();
    ASSERT_TRUE(WaitFor([&] { return peer.answered() == 1; }));
    Application::RunSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(request->text(), "");
    request->Abort();  // twice is harmless
    EXPECT_EQ(request->error(), HttpRequest::kAborted);

    // Aborted before it ever ran, and aborted from another request's completion.
    auto failing = Http::Get("", [&](HttpRequest&) { ++calls; });
    // No frame has run yet, so the abort comes before the failure that an empty address would
    // bring in the next one.
    failing->Abort();
    // Declared ahead of the request whose completion captures it by reference. It is assigned
    // before the frame in which that completion runs.
    std::shared_ptr<HttpRequest> victim;
    auto first = Http::Get("", [&](HttpRequest&) { victim->Abort(); });
    victim = Http::Get("", [&](HttpRequest&) { ++calls; });
    // Both requests are due in this one frame. The one sent first runs first and aborts the other
    // before its turn, so calls stays 0.
    Application::Frame(0);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(victim->isAborted());
    EXPECT_EQ(calls, 0);
}

TEST_F(NetHttp, TimeOutCountsOnTheEngineClockAndEndsTheTransfer) {
    int calls = 0;
    HttpRequestSpec options{.url = peer.Url("/hold")};
    options.timeout = 5;
    auto request = Http::Send(options, [&](HttpRequest&) { ++calls; });
    ASSERT_TRUE(Pump([&] { return peer.received(); }));
    // Nine frames of 0.5 s. Pumping took no engine time, so the request is 4.5 s old here, and
    // halves add up exactly in binary.
    Application::RunSeconds(4.5, 2);
    EXPECT_FALSE(request->isDone());
    Application::Frame(0.5);  // 5 s after the start
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), HttpRequest::kTimedOut);
    // A timeout is an ordinary failure, not an abort, and so its completion does run.
    EXPECT_FALSE(request->isAborted());
    EXPECT_EQ(calls, 1);
    peer.Release();
    ASSERT_TRUE(WaitFor([&] { return peer.answered() == 1; }));
    Application::RunSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->text(), "");
}

TEST_F(NetHttp, TextureDownloadKeepsTheBytesUnderTheFileName) {
    // Ten bytes, the last two zero, hence the explicit length. They hold a PNG signature and no
    // picture, so the test checks bytes kept as received, not decoding.
    const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
    peer.server().Get("/ads/pic.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    // The query belongs to the address but not to the texture's name.
    auto request = Http::GetTexture(peer.Url("/ads/pic.png?v=2"));
    auto plain = Http::Get(peer.Url("/ads/pic.png"));
    ASSERT_TRUE(Pump([&] { return request->isDone() && plain->isDone(); }));
    ASSERT_NE(request->texture(), nullptr);
    EXPECT_EQ(request->texture()->name, "pic.png");
    EXPECT_EQ(std::string(request->texture()->bytes.begin(), request->texture()->bytes.end()), png);
    EXPECT_EQ(plain->texture(), nullptr);

    // No route answers this path, so the peer replies 404, and an error answer makes no texture.
    auto missing = Http::GetTexture(peer.Url("/ads/none.png"));
    ASSERT_TRUE(Pump([&] { return missing->isDone(); }));
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_EQ(missing->texture(), nullptr);
}

TEST_F(NetHttp, BlockingRequestAnswersInPlaceOrGivesUpAfterItsTime) {
    peer.server().Get("/time", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Thu, 01 Jan 2026 00:00:05 GMT");
        res.set_content("", "text/plain");
    });
    // No frame runs here: the call itself waits in real time, at most 3 s, and returns a finished
    // request.
    auto request = Http::SendBlocking({.url = peer.Url("/time?a=1")}, 3);
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->GetResponseHeader("Date"), "Thu, 01 Jan 2026 00:00:05 GMT");

    const auto start = std::chrono::steady_clock::now();
    auto held = Http::SendBlocking({.url = peer.Url("/hold")}, 0.2);
    // The bound is loose for slow machines, yet shows that the call gave up by itself, since the
    // peer is never released here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->error(), HttpRequest::kTimedOut);

    Settings::SetRaw(Settings::Layer::Override, "network.reachable", "false");
    EXPECT_EQ(Http::SendBlocking({.url = peer.Url("/time")}, 3)->error(), HttpRequest::kUnreachable);
}

TEST_F(NetHttp, AThrowingCompletionIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    int calls = 0;
    auto a = Http::Get("", [&](HttpRequest&) { throw std::runtime_error("boom"); });
    auto b = Http::Get("", [&](HttpRequest&) { ++calls; });
    // The throwing completion was sent first, so the other runs in the same frame after the
    // exception. Nothing escapes from Frame, and the request that threw still counts as done.
    Application::Frame(0);
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1u);
}

}  // namespace

namespace {

// An answer beyond network.max-answer-bytes fails as a network error, whether it announces its size
// or streams without one, and its body is not kept.
TEST_F(NetHttp, AnAnswerOverTheSizeLimitFailsTheRequest) {
    Settings::SetRaw(Settings::Layer::Override, "network.max-answer-bytes", "1000");
    // A body set whole is sent with its Content-Length, so the client can learn the size before
    // the body arrives.
    peer.server().Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    peer.server().Get("/stream", [](const httplib::Request& req, httplib::Response& res) {
        const size_t total = std::stoul(req.get_param_value("n"));
        // Sent in chunks without a total. httplib calls this again with the offset reached so far
        // until done is called, so 1200 bytes go out as four pieces of 300.
        res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string chunk(std::min<size_t>(300, total - offset), 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    struct Case {
        const char* path;
        size_t bytes;
        bool ok;
    };
    // The limit itself is allowed: 1000 passes and 1001 fails. The 1200-byte stream is still
    // within it after three pieces (900) and goes over with the fourth.
    const Case cases[] = {
        {"/sized", 1000, true}, {"/sized", 1001, false}, {"/sized", 5000000, false},
        {"/stream", 900, true}, {"/stream", 1200, false}, {"/stream", 5000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bytes));
        auto request = Http::Get(peer.Url(std::string(c.path) + "?n=" + std::to_string(c.bytes)));
        ASSERT_TRUE(Pump([&] { return request->isDone(); }));
        EXPECT_EQ(request->succeeded(), c.ok) << request->error();
        if (c.ok) {
            EXPECT_EQ(request->text().size(), c.bytes);
        } else {
            // Tests only the beginning of the error, which may go on after the constant.
            EXPECT_EQ(request->error().rfind(HttpRequest::kTooLarge, 0), 0u) << request->error();
            EXPECT_EQ(request->text(), "");
        }
    }
    auto blocking = Http::SendBlocking({.url = peer.Url("/sized?n=2000")}, 3);
    EXPECT_EQ(blocking->error().rfind(HttpRequest::kTooLarge, 0), 0u) << blocking->error();
}

// Under simulated time a frame takes no real time at all: waiting for transfers lets an answer that
// takes 50 ms of real time arrive in the next frame, and a silent peer still times out on the
// engine clock, after its own time has passed as real time once.
TEST_F(NetHttp, AwaitingTransfersGivesTheAnswerOfASlowPeerInTheNextFrame) {
    peer.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(50ms);
        res.set_content("slow answer", "text/plain");
    });
    HttpRequestSpec slowSpec{.url = peer.Url("/slow")};
    slowSpec.timeout = 2;
    auto slow = Http::Send(slowSpec);
    // The answer takes longer than this frame, so the request is still open when the wait begins.
    Application::Frame(1.0 / 60);
    Http::AwaitTransfers(30);
    Application::Frame(1.0 / 60);
    ASSERT_TRUE(slow->isDone());
    EXPECT_EQ(slow->text(), "slow answer") << slow->error();

    HttpRequestSpec silentSpec{.url = peer.Url("/hold")};
    // The wait below may last 30 s, but this request's own 0.3 s ends it much sooner. The lower
    // bound of 250 ms leaves some slack.
    silentSpec.timeout = 0.3;
    auto silent = Http::Send(silentSpec);
    const auto start = std::chrono::steady_clock::now();
    Http::AwaitTransfers(30);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 3s);
    Http::AwaitTransfers(30);  // waited for once only
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // Waiting moved real time only. On the engine clock the request has not aged, so it is still
    // open.
    EXPECT_FALSE(silent->isDone());
    // Seven frames of 0.05 s take the engine clock past the 0.3 s.
    Application::RunSeconds(0.35, 20);
    ASSERT_TRUE(silent->isDone());
    EXPECT_EQ(silent->error(), HttpRequest::kTimedOut);
}

}  // namespace
