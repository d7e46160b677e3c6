#pragma once
// The engine's HTTP service. Transfers run on libcurl's multi interface, moved on once a frame by the
// frame loop (its input phase), so the main thread never waits on the network; completions run there
// too, in the order the requests finished. An exception from a completion is logged and the others
// still run.
//
// Main thread only.
//
// The engine never makes up an address: callers give whole URLs, built from the settings. Only http
// and https are spoken, redirects are not followed and no proxy from the environment is used, so a
// request goes to the address it names and nowhere else.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class Http {
public:
    using Completion = HttpRequest::Completion;

    // Starts a request. A request that cannot start (no network, a URL that is not http or https, a
    // header holding a line break) fails: it turns done with its error in the next frame, like any
    // other, and its completion runs then.
    static std::shared_ptr<HttpRequest> Send(HttpRequestSpec options, Completion onDone = {});

    static std::shared_ptr<HttpRequest> Get(std::string url, Completion onDone = {}, HttpHeaders headers = {});
    // A GET whose answer is kept as a DownloadedTexture as well.
    static std::shared_ptr<HttpRequest> GetTexture(std::string url, Completion onDone = {});
    // A form post: the body is form.Encode() with the type application/x-www-form-urlencoded.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpForm& form, Completion onDone = {});
    // A post of the body as it is, with the caller's headers (Content-Type among them).
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpHeaders headers,
                                             Completion onDone = {});

    // Runs the request to its end on the calling thread, waiting at most `timeoutSeconds` of real time
    // (0 or less: the request's own timeout, read as real time; none at all when both are 0). For the few
    // callers that must have the answer in place; the frame stalls meanwhile. No completion runs.
    static std::shared_ptr<HttpRequest> SendBlocking(HttpRequestSpec options, double timeoutSeconds);

    // Whether the device has a network connection: the setting "network.reachable" (default true).
    // While it is false every request fails with HttpRequest::kUnreachable.
    static bool Reachable();

    // Requests started and not yet done.
    static size_t InFlight();
    // For simulated time (the script runner): lets every transfer in flight run in real time until
    // it ends or what is left of its time-out has passed as real time (`longestSeconds` for one
    // without, and at most that), once per transfer. Its completion still runs in the next frame.
    // So a script gets the same answers from a local peer however fast its machine runs frames.
    static void AwaitTransfers(double longestSeconds);
    // Aborts every request not yet done (their completions never run).
    static void AbortAll();

private:
    friend class HttpRequest;
    static void Abort(HttpRequest& request);
    static void Poll();
    static void Advance();
    static void Deliver(HttpRequest& request);
};

}  // namespace engine
