/*
 * Listens on loopback with one accepting thread and one worker thread per connection, each worker
 * reading a single HTTP request, recording it, choosing an answer and closing the socket. Tests
 * queue answers and read back requests from their own thread, so the queues, the record and the
 * release state share one mutex, while the counters, the delay and the stop flag are atomics. A
 * silent answer parks its worker until a later release, the client's hang-up or destruction.
 * Threads wait for sockets in 10 ms slices so that destruction soon gets through.
 */
#pragma once
// A fake game-service backend on 127.0.0.1 and an ephemeral port: records every request and answers
// as scripted per path, else {"P": ...}. A small socket server of its own: it must take raw-deflate
// bodies sent as "Content-Encoding: deflate", which a stock HTTP server library refuses before any
// handler runs.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

using namespace std::chrono_literals;

// Negative window bits tell zlib to expect bare deflate data with no header or checksum. Only a
// stream that reaches its end marker counts: truncated, corrupt or empty input gives nullopt, so a
// request without a body is recorded with none.
inline std::optional<std::string> RawInflate(const std::string& input) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = uInt(input.size());
    std::string out;
    char chunk[4096];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

class FakeBackend {
public:
    enum class Kind { P, E, Text, Status500, Silence };
    struct Answer {
        Kind kind = Kind::P;
        std::string text = "true";  // P: the payload's JSON; E: the error; Text: the whole body
    };
    struct Received {
        std::string method, target;
        std::map<std::string, std::string> headers;  // names in lower case
        std::optional<std::string> body;             // inflated; none when it did not inflate
        bool answeredOk = false;                     // answered with a {"P"} object
    };

    FakeBackend() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0) {
            ADD_FAILURE() << "the fake backend cannot listen";
        }
        // Port 0 let the kernel pick a free port, which has to be read back before BaseUrl can
        // name it. Listening has already begun, so a client may connect as soon as the constructor
        // returns.
        socklen_t size = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~FakeBackend() {
        stop_ = true;
        cv_.notify_all();
        // The acceptor is the one thread that adds to workers_, so it must end before the vector
        // is walked.
        acceptor_.join();
        for (std::thread& worker : workers_) worker.join();
        close(listen_);
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The next answers to a path, in order; after them the default.
    void Script(const std::string& target, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        for (Answer& a : answers) scripts_[target].push_back(std::move(a));
    }
    // Lets every held request answer, with `answer`.
    void Release(Answer answer = {Kind::P, R"({"hbTime":0})"}) {
        std::lock_guard lock(mutex_);
        releaseAnswer_ = std::move(answer);
        // A count rather than a flag: a release frees the requests recorded before it, and one
        // that arrives later waits for the next.
        ++releases_;
        cv_.notify_all();
    }
    std::vector<Received> Requests(const std::string& target = {}) const {
        std::lock_guard lock(mutex_);
        std::vector<Received> out;
        for (const Received& r : received_) {
            if (target.empty() || r.target == target) out.push_back(r);
        }
        return out;
    }
    // Every answer from now on waits this long before it is sent, as a distant backend would.
    void SetDelay(std::chrono::milliseconds delay) { delayMs_ = int(delay.count()); }
    int Held() const { return held_; }
    int Answered() const { return answered_; }

private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            // A thread per connection keeps a held or delayed request from blocking the others.
            if (fd >= 0) workers_.emplace_back([this, fd] {
                Handle(fd);
                close(fd);
            });
        }
    }
    // Appends what the socket has; false when it closed or nothing came for 5 s.
    bool ReadSome(int fd, std::string& buffer) {
        // Only idle slices count towards the limit, and each call starts afresh, so a slow body
        // may take longer than 5 s in total. Stopping also ends the wait with false.
        for (int waited = 0; waited < 5000 && !stop_; waited += 10) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            char chunk[4096];
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
            return true;
        }
        return false;
    }
    static bool PeerClosed(int fd) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return false;
        char c;
        // Peeking leaves the data in place. Zero means the peer closed and a negative result is an
        // error; unread bytes mean it is still there.
        return recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
    void Handle(int fd) {
        std::string data;
        size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!ReadSome(fd, data)) return;
        }
        Received r;
        std::istringstream head(data.substr(0, headerEnd));
        std::string line;
        std::getline(head, line);
        std::istringstream(line) >> r.method >> r.target;
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            r.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        // A client that sent this header may hold its body back until the interim reply comes, so
        // it must go out before the body is read.
        if (r.headers["expect"] == "100-continue") Send(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        // The read that completed the headers may have brought part of the body too.
        std::string body = data.substr(headerEnd + 4);
        const size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
        while (body.size() < length) {
            if (!ReadSome(fd, body)) return;
        }
        // Inflated whatever the Content-Encoding header says, so a plain-text body is recorded as
        // none.
        r.body = RawInflate(body.substr(0, length));

        Answer answer{Kind::P, r.target == "/api/report/upload" ? R"({"hbTime":0})" : "true"};
        size_t index;
        int releasesSeen;
        {
            std::lock_guard lock(mutex_);
            auto& script = scripts_[r.target];
            if (!script.empty()) {
                answer = script.front();
                script.pop_front();
            }
            // An index stays valid while other workers append to received_; a reference might not
            // survive the vector's growth.
            index = received_.size();
            received_.push_back(r);
            // Taken under the same lock that records the request, so once Requests shows it, a
            // following Release is sure to free it. With releases_ at 2 here, the worker waits for
            // 3.
            releasesSeen = releases_;
        }
        if (answer.kind == Kind::Silence) {
            ++held_;
            // The wait gives up the mutex while it sleeps, so Release can get in. It wakes every 5
            // ms because a client hanging up notifies nobody.
            std::unique_lock lock(mutex_);
            while (!stop_ && releases_ == releasesSeen && !PeerClosed(fd)) cv_.wait_for(lock, 5ms);
            --held_;
            if (releases_ == releasesSeen) return;  // the client gave up, or the peer stops
            answer = releaseAnswer_;
        }
        // Slept without the mutex, and after any release, so the delay adds to the holding time.
        // Destruction waits it out.
        if (const int delay = delayMs_) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        std::string status = "200 OK", type = "application/json", text;
        switch (answer.kind) {
            case Kind::P: text = R"({"P":)" + answer.text + "}"; break;
            // The text goes between the quotes unescaped, so it must already be valid inside a
            // JSON string: busy gives {"E":"busy"}, while a P text such as true goes in bare as
            // {"P":true}.
            case Kind::E: text = R"({"E":")" + answer.text + "\"}"; break;
            case Kind::Text: text = answer.text, type = "text/plain"; break;
            case Kind::Status500: status = "500 Internal Server Error", text = "oops", type = "text/plain"; break;
            case Kind::Silence: break;
        }
        {
            // Set before sending, so a client that has its reply finds the flag already up;
            // answered_ rises only after the send and may lag behind the client.
            std::lock_guard lock(mutex_);
            received_[index].answeredOk = answer.kind == Kind::P;
        }
        Send(fd, "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                     std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
        ++answered_;
    }
    static void Send(int fd, const std::string& text) {
        for (size_t sent = 0; sent < text.size();) {
            // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
            // client into an error return instead of a SIGPIPE that would end the test process.
            const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    // Guards scripts_, received_, releaseAnswer_ and releases_.
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::map<std::string, std::deque<Answer>> scripts_;
    std::vector<Received> received_;
    Answer releaseAnswer_;
    int releases_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> held_{0};
    std::atomic<int> answered_{0};
    std::atomic<int> delayMs_{0};
};

}  // namespace testing_support
