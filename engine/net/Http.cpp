/*
 * Runs HTTP requests through libcurl without blocking the frame loop. Send puts a transfer in the
 * active list, Poll moves the transfers on once a frame through Advance, and those that end pass
 * to the finished list, from which Deliver runs their completions. AwaitTransfers can move them on
 * in real time between frames, but leaves delivery to Poll. SendBlocking goes round both lists and
 * performs its request on the spot. A handle must leave the multi handle before its HttpTransfer
 * is destroyed, since the destructor cleans it up.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace engine {

namespace {
const Setting<bool> kReachable{"network.reachable", true,
                               "Whether the device has a network connection (false: every HTTP request fails at once)"};
// 8 << 20 is 8388608 bytes. The value is read as each transfer is configured, so a change touches
// later requests only.
const Setting<int64_t> kMaxAnswerBytes{"network.max-answer-bytes", 8 << 20,
                                       "Largest HTTP answer body taken, in bytes; a longer one fails the request"};

// Only the text is lowered, so the prefix must be given in lower case. Only the letters A to Z are
// folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
}

bool ValidUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

// A header must not be able to end its line and start another: that would let a value (perhaps
// from outside input) add headers or a body of its own.
bool ValidHeader(const HttpHeader& header) {
    if (header.name.empty()) return false;
    for (char ch : header.name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == ':' || c == 127) return false;
    }
    return std::none_of(header.value.begin(), header.value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// "http://host/path/pic.png?size=2" gives "pic.png".
std::string FileNameOf(std::string_view url) {
    // The query goes first, because a slash inside it would otherwise be taken for the last one of
    // the path. A URL ending in a slash gives an empty name.
    url = url.substr(0, url.find_first_of("?#"));
    const size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// Both Send and SendBlocking come through here, whichever is first; the static makes the global
// set-up run once.
void CurlGlobalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}
}  // namespace

// One running transfer: the easy handle and what it needs while it runs.
struct HttpTransfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl writes its message here while the handle lives, so the buffer has to stay at one
    // address. This is one reason why a transfer cannot be copied.
    char errorText[CURL_ERROR_SIZE] = {};
    double started = 0;
    size_t maxBody = 0;
    bool tooLarge = false;
    bool awaited = false;  // a script's wait has already let it run in real time

    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer() {
        // The handle goes before the list, because libcurl does not copy the header list and the
        // handle still points to it.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<HttpTransfer*>(user);
        std::string& body = transfer->request->body_;
        // Compares the chunk with the room left, and the std::min keeps that subtraction from
        // wrapping below zero. With maxBody 100 and 90 bytes held, a chunk of 10 is taken and one
        // of 11 ends the transfer. This catches answers that announce no size or a wrong one.
        if (size * count > transfer->maxBody - std::min(body.size(), transfer->maxBody)) {
            transfer->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        body.append(data, size * count);
        return size * count;
    }

    // libcurl calls this once for each header line, including the status line and the blank line
    // at the end. "Content-Type: text/plain" is stored as name "Content-Type" and value
    // "text/plain"; a line without a colon, or starting with one, is passed over. Repeated names
    // are kept as separate entries.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            request->responseHeaders_.clear();  // a new answer (after a 100 Continue, say)
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            request->responseHeaders_.push_back({std::string(line.substr(0, colon)), std::string(value)});
        }
        // Any other count would make libcurl fail the transfer.
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
        auto* request = static_cast<HttpRequest*>(user);
        // libcurl reports a total of 0 while the size is unknown, so a total of 0 does not mean an
        // empty body.
        request->downloadTotal_ = uint64_t(std::max<curl_off_t>(downTotal, 0));
        request->downloaded_ = uint64_t(std::max<curl_off_t>(downNow, 0));
        request->uploadTotal_ = uint64_t(std::max<curl_off_t>(upTotal, 0));
        request->uploaded_ = uint64_t(std::max<curl_off_t>(upNow, 0));
        // A value other than zero would abort the transfer.
        return 0;
    }

    // Makes the easy handle; false when libcurl refuses the request.
    bool Configure() {
        HttpRequest& r = *request;
        const HttpRequestSpec& options = r.options_;
        easy = curl_easy_init();
        if (!easy) return false;
        // Only the URL and the protocol list decide ok; the results of the other options are not
        // looked at.
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        // A redirect is not followed: its 3xx status reaches Complete, which reports it as an
        // error such as "HTTP 302".
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_PROXY, "");  // no proxy from the environment
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        // The handle keeps raw pointers to this transfer and its request, so both must outlive it.
        // Holding the request by shared_ptr sees to that even when the caller drops its own.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        maxBody = size_t(std::max<int64_t>(kMaxAnswerBytes.Get(), 0));
        // An answer that announces its size is refused before its body comes.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &r);
        if (options.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes; without it libcurl would measure
            // the body as a C string. The body itself is not copied, so options.body must stay
            // unchanged while the transfer runs.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(options.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.body.data());
        }
        for (const HttpHeader& header : options.headers) {
            // "Name;" is libcurl's way to send a header with an empty value.
            const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            headers = curl_slist_append(headers, line.c_str());
        }
        headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for posts
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return ok && headers != nullptr;
    }

    // Records the outcome of the transfer on the request (not yet done: the frame loop does that).
    void Complete(CURLcode code) {
        HttpRequest& r = *request;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode_ = status;
        // Tested first, because a body refused by OnBody comes back as a plain write error, which
        // would hide the real reason.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error_ = std::string(HttpRequest::kTooLarge) + " (over " + std::to_string(maxBody) + " bytes)";
            r.body_.clear();
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error_ = HttpRequest::kTimedOut;
        } else if (code != CURLE_OK) {
            // The buffer holds the more detailed message when libcurl wrote one; otherwise the
            // general text for the code is used.
            r.error_ = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            // Only 200 to 299 counts as success. The body stays on the request, so the text of a
            // 404 answer can still be read.
            r.error_ = "HTTP " + std::to_string(status);
        } else if (r.options_.texture) {
            // The bytes are copied, so the request's body remains readable beside the texture.
            r.texture_ = DownloadedTexture{FileNameOf(r.options_.url), std::vector<uint8_t>(r.bytes().begin(), r.bytes().end())};
        }
    }
};

namespace {

// A request sits in active while libcurl works on it, then in finished until Poll takes it. A
// refused request goes straight to finished. The multi handle is made by the first Send, and
// active can only fill after that.
struct State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<HttpTransfer>> active;
    // Finished (answered, failed or timed out) and waiting for the frame loop to run their completion.
    std::vector<std::shared_ptr<HttpRequest>> finished;
};

State& state() {
    // Never destroyed: requests left at exit may still reach it.
    static State* s = new State;
    return *s;
}

}  // namespace

// Moves every transfer on and records those that ended (answered, failed, or past their time-out
// on the engine clock) for the frame loop to deliver. Completion wins over the time-out when both
// fall in the same frame: the transfers move first, and only those still running are checked.
void Http::Advance() {
    State& s = state();
    // Also covers calls made before the first Send, when there is no multi handle yet.
    if (s.active.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied out now, because the message is no longer valid once its handle is removed from
        // the multi handle.
        const CURLcode code = message->data.result;
        auto it = std::find_if(s.active.begin(), s.active.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == s.active.end()) continue;
        std::unique_ptr<HttpTransfer> transfer = std::move(*it);
        s.active.erase(it);
        transfer->Complete(code);
        curl_multi_remove_handle(s.multi, easy);
        s.finished.push_back(transfer->request);
    }
    const double now = Clock::Monotonic();
    for (size_t i = 0; i < s.active.size();) {
        const double timeout = s.active[i]->request->options().timeout;
        // A time-out of zero or less means no limit. A transfer started at 5 with a time-out of 10
        // ends in the first frame at or after 15.
        if (timeout > 0 && now - s.active[i]->started >= timeout) {
            std::unique_ptr<HttpTransfer> transfer = std::move(s.active[i]);
            // The next transfer slides into this index, so i moves on only in the other branch.
            s.active.erase(s.active.begin() + ptrdiff_t(i));
            curl_multi_remove_handle(s.multi, transfer->easy);
            transfer->request->error_ = HttpRequest::kTimedOut;
            s.finished.push_back(transfer->request);
        } else {
            ++i;
        }
    }
}

// The frame hook.
void Http::Poll() {
    State& s = state();
    // Comes before the list is taken, so transfers that end in this frame are delivered in the
    // same frame.
    Advance();
    // Requests that finish inside these completions wait for the next frame.
    std::vector<std::shared_ptr<HttpRequest>> finished = std::move(s.finished);
    s.finished.clear();
    for (const auto& request : finished) Deliver(*request);
}

// Blocks until each transfer not waited for before has ended or used up its wait. Completions do
// not run here; ended requests collect in finished for Poll. A transfer whose wait runs out stays
// active and goes on with the frames.
void Http::AwaitTransfers(double longestSeconds) {
    State& s = state();
    if (s.active.empty()) return;
    using Steady = std::chrono::steady_clock;
    // Each transfer not yet waited for gets what is left of its time-out, as real time.
    const Steady::time_point now = Steady::now();
    std::vector<std::pair<HttpTransfer*, Steady::time_point>> waits;
    const double clock = Clock::Monotonic();
    for (const auto& transfer : s.active) {
        if (transfer->awaited) continue;
        // Each transfer is waited for once. Later calls still move it on, but do not block for it
        // again.
        transfer->awaited = true;
        const double timeout = transfer->request->options().timeout;
        // With a time-out of 10 and 4 seconds gone, 6 are left: longestSeconds of 2 gives a wait
        // of 2, and 30 gives 6. A negative rest becomes 0, which still leaves one round of the
        // loop.
        const double left = timeout > 0 ? std::min(timeout - (clock - transfer->started), longestSeconds) : longestSeconds;
        waits.emplace_back(transfer.get(), now + std::chrono::duration_cast<Steady::duration>(
                                                     std::chrono::duration<double>(std::max(left, 0.0))));
    }
    for (;;) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(s.active.begin(), s.active.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == s.active.end()) continue;
            std::unique_ptr<HttpTransfer> transfer = std::move(*it);
            s.active.erase(it);
            // Without this, the loop would go on waiting for a transfer that has already ended,
            // until its deadline.
            std::erase_if(waits, [&](const auto& w) { return w.first == transfer.get(); });
            transfer->Complete(message->data.result);
            curl_multi_remove_handle(s.multi, transfer->easy);
            s.finished.push_back(transfer->request);
        }
        const Steady::time_point at = Steady::now();
        std::erase_if(waits, [&](const auto& w) { return w.second <= at; });
        if (waits.empty()) return;
        Steady::time_point soonest = waits.front().second;
        for (const auto& w : waits) soonest = std::min(soonest, w.second);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - at).count();
        // Sleeps until there is network activity or the time is up. The lower limit keeps a rest
        // of under a millisecond, rounded down to 0, from turning into a busy loop; the upper one
        // has the transfers moved on at least about every 50 ms.
        curl_multi_poll(s.multi, nullptr, 0, int(std::clamp<int64_t>(ms, 1, 50)), nullptr);
    }
}

void Http::Deliver(HttpRequest& request) {
    if (request.done_) return;  // aborted meanwhile
    // Set before the completion runs, so the completion sees a finished request and an Abort from
    // inside it does nothing.
    request.done_ = true;
    // Moved out of the request, so whatever the completion captured is released when this call
    // ends, even if the caller keeps the request.
    Completion onDone = std::move(request.onDone_);
    request.onDone_ = nullptr;
    if (!onDone) return;
    try {
        onDone(request);
    } catch (...) {
        Log::Error("HTTP completion failed: " + detail::DescribeException(std::current_exception()));
    }
}

// Always returns a request, even when it is refused. A refusal is queued like any other result, so
// the completion runs from a later Poll and never inside this call; callers can store the returned
// pointer first.
std::shared_ptr<HttpRequest> Http::Send(HttpRequestSpec options, Completion onDone) {
    State& s = state();
    if (!s.multi) {
        CurlGlobalInit();
        s.multi = curl_multi_init();
        Application::AddFrameHook(FramePhase::Input, &Http::Poll);
    }
    auto request = std::make_shared<HttpRequest>(std::move(options));
    request->onDone_ = std::move(onDone);
    std::string_view refusal;
    if (!Reachable()) {
        refusal = HttpRequest::kUnreachable;
    } else if (!s.multi || !ValidUrl(request->options_.url) ||
               !std::all_of(request->options_.headers.begin(), request->options_.headers.end(), ValidHeader)) {
        refusal = HttpRequest::kInvalid;
    } else {
        auto transfer = std::make_unique<HttpTransfer>();
        // Configure reads the request, so it has to be set before that call.
        transfer->request = request;
        transfer->started = Clock::Monotonic();
        if (transfer->Configure() && curl_multi_add_handle(s.multi, transfer->easy) == CURLM_OK) {
            s.active.push_back(std::move(transfer));
            return request;
        }
        refusal = HttpRequest::kInvalid;
    }
    request->error_ = refusal;
    s.finished.push_back(request);
    return request;
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, Completion onDone, HttpHeaders headers) {
    // The final 0 is the time-out, meaning none; a caller who needs one fills in a HttpRequestSpec
    // and uses Send.
    return Send({HttpMethod::Get, std::move(url), std::move(headers), {}, false, 0}, std::move(onDone));
}

std::shared_ptr<HttpRequest> Http::GetTexture(std::string url, Completion onDone) {
    return Send({HttpMethod::Get, std::move(url), {}, {}, true, 0}, std::move(onDone));
}

std::shared_ptr<HttpRequest> Http::PostForm(std::string url, const HttpForm& form, Completion onDone) {
    return Send({HttpMethod::Post, std::move(url), {{"Content-Type", "application/x-www-form-urlencoded"}},
                 form.Encode(), false, 0},
                std::move(onDone));
}

std::shared_ptr<HttpRequest> Http::Post(std::string url, std::string body, HttpHeaders headers, Completion onDone) {
    return Send({HttpMethod::Post, std::move(url), std::move(headers), std::move(body), false, 0}, std::move(onDone));
}

// Holds up the calling thread until the answer or the failure is there. It uses neither list, so
// InFlight and AbortAll do not see the request, and no completion is run: the caller reads the
// result from the returned request.
std::shared_ptr<HttpRequest> Http::SendBlocking(HttpRequestSpec options, double timeoutSeconds) {
    CurlGlobalInit();
    auto request = std::make_shared<HttpRequest>(std::move(options));
    request->done_ = true;
    if (!Reachable()) {
        request->error_ = HttpRequest::kUnreachable;
        return request;
    }
    if (!ValidUrl(request->options_.url) ||
        !std::all_of(request->options_.headers.begin(), request->options_.headers.end(), ValidHeader)) {
        request->error_ = HttpRequest::kInvalid;
        return request;
    }
    HttpTransfer transfer;
    transfer.request = request;
    if (!transfer.Configure()) {
        request->error_ = HttpRequest::kInvalid;
        return request;
    }
    const double limit = timeoutSeconds > 0 ? timeoutSeconds : request->options_.timeout;
    // Rounding up matters because libcurl takes 0 as no limit: 0.0004 s becomes 1 ms, and 2.5 s
    // becomes 2500 ms.
    if (limit > 0) curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(std::ceil(limit * 1000))));
    transfer.Complete(curl_easy_perform(transfer.easy));
    return request;
}

bool Http::Reachable() { return kReachable.Get(); }

// Requests that have ended but still await delivery count as in flight.
size_t Http::InFlight() {
    const State& s = state();
    return s.active.size() + size_t(std::count_if(s.finished.begin(), s.finished.end(),
                                                  [](const auto& r) { return !r->isDone(); }));
}

void Http::AbortAll() {
    State& s = state();
    // Works on a copy, because aborting takes entries out of both lists while this loop runs.
    std::vector<std::shared_ptr<HttpRequest>> all = s.finished;
    for (const auto& t : s.active) all.push_back(t->request);
    for (const auto& request : all) request->Abort();
}

// Ends a request without running its completion. One that is already done is left as it is, so a
// delivered result is not overwritten. A request that Poll has already taken from finished is in
// neither list, but done_ makes Deliver skip it.
void Http::Abort(HttpRequest& request) {
    if (request.done_) return;
    State& s = state();
    std::shared_ptr<HttpRequest> keep;  // the transfer may hold the last reference
    auto it = std::find_if(s.active.begin(), s.active.end(), [&](const auto& t) { return t->request.get() == &request; });
    if (it != s.active.end()) {
        std::unique_ptr<HttpTransfer> transfer = std::move(*it);
        s.active.erase(it);
        keep = transfer->request;
        curl_multi_remove_handle(s.multi, transfer->easy);
    }
    std::erase_if(s.finished, [&](const auto& r) {
        if (r.get() != &request) return false;
        // Erasing the entry could otherwise free the request while the lines below still write to
        // it.
        keep = r;
        return true;
    });
    request.aborted_ = true;
    request.done_ = true;
    request.error_ = HttpRequest::kAborted;
    request.onDone_ = nullptr;
}

}  // namespace engine
