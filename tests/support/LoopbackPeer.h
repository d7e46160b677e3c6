#pragma once
// A fake HTTP peer on 127.0.0.1 and an ephemeral port, for the network tests. Tests add their routes
// to server(); a held route answers only once Release is called (or after five seconds of real time,
// so a failing test cannot hang).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

class LoopbackPeer {
public:
    LoopbackPeer() {
        server_.set_logger([this](const httplib::Request&, const httplib::Response&) { answered_ += 1; });
        server_.set_keep_alive_max_count(1);  // one request a connection, so stop() need not wait
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping a server that has not started listening yet would leave it listening for good.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackPeer() {
        Release();
        server_.stop();
        thread_.join();
    }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    httplib::Server& server() { return server_; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    // A GET route that answers `body` once released.
    void HoldGet(const std::string& path, std::string body) {
        server_.Get(path, [this, body](const httplib::Request&, httplib::Response& res) {
            held_ += 1;
            std::unique_lock lock(mutex_);
            cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
            res.set_content(body, "text/plain");
        });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }
    // Requests that reached a held route, and answers sent.
    int held() const { return held_; }
    int answered() const { return answered_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::atomic<int> held_{0};
    std::atomic<int> answered_{0};
};

}  // namespace testing_support
