/*
 * Runs an HTTP server on a thread of its own, so a test can script its answers and inspect what
 * clients sent. GET and POST requests both go through one handler, which parses and records the
 * request, waits while its path is held, then picks the answer. The handlers and the test's calls
 * share the scripts, holds and records under one mutex.
 */
#include "support/FormPeer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace testing_support {

struct FormPeer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, bool> held;
    std::map<std::string, std::pair<std::deque<std::string>, int>> scripts;
    std::vector<Received> requests;
    int answered = 0;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Received r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        // Splits the body at '&' and each pair at its first '='. "a=1&b" gives ("a", "1") and
        // ("b", ""); a trailing '&' adds no field.
        for (std::string_view rest = req.body; !rest.empty();) {
            const size_t amp = rest.find('&');
            std::string_view pair = rest.substr(0, amp);
            const size_t eq = pair.find('=');
            r.fields.emplace_back(httplib::detail::decode_url(std::string(pair.substr(0, eq)), true),
                                  eq == std::string_view::npos
                                      ? std::string()
                                      : httplib::detail::decode_url(std::string(pair.substr(eq + 1)), true));
            rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        }
        std::unique_lock lock(mutex);
        requests.push_back(r);
        // The request is recorded before this wait, so a test can see it while it is held. Waiting
        // gives up the mutex, which lets Release and other handlers in.
        cv.wait_for(lock, std::chrono::seconds(30), [&] { return !held.count(req.path); });
        std::string body = "{}";
        int status = 200;
        if (auto it = scripts.find(req.path); it != scripts.end()) {
            auto& [bodies, code] = it->second;
            status = code;
            if (!bodies.empty()) {
                body = bodies.front();
                // With bodies "x" and "y", three requests get "x", "y", "y".
                if (bodies.size() > 1) bodies.pop_front();
            }
        }
        answered += 1;
        res.status = status;
        res.set_content(body, "application/octet-stream");
    }
};

FormPeer::FormPeer() : impl_(std::make_unique<Impl>()) {
    // The raw pointer stays valid because the destructor joins the server thread before impl_ is
    // freed.
    auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    impl_->server.Post(".*", handler);
    impl_->server.Get(".*", handler);
    impl_->server.set_keep_alive_max_count(1);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FormPeer::~FormPeer() {
    // Handlers still waiting on a hold would otherwise delay the join until their timeout.
    Release();
    impl_->server.stop();
    impl_->thread.join();
}

std::string FormPeer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void FormPeer::Script(const std::string& path, std::vector<std::string> bodies, int status) {
    std::lock_guard lock(impl_->mutex);
    // Replaces any earlier script of the path; with no bodies, the answer is "{}" with this
    // status.
    impl_->scripts[path] = {std::deque<std::string>(bodies.begin(), bodies.end()), status};
}

void FormPeer::Hold(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->held[path] = true;
}

void FormPeer::Release() {
    std::lock_guard lock(impl_->mutex);
    impl_->held.clear();
    impl_->cv.notify_all();
}

std::vector<FormPeer::Received> FormPeer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<FormPeer::Received> FormPeer::Requests(const std::string& path) const {
    std::vector<Received> out;
    // Filters a copy. The mutex is not recursive, so this must not lock it around the call.
    for (auto& r : Requests()) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

int FormPeer::answered() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->answered;
}

}  // namespace testing_support
