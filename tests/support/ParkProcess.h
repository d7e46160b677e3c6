#pragma once
// The real `park` as a process of its own: its standard input a pipe the test writes, its output
// (both streams) a file; and the values its saved game holds, read beside it.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class Park {
public:
    Park(const std::filesystem::path& dir, std::vector<std::string> args, std::vector<std::string> env = {})
        : output_(dir / ("output-" + std::to_string(++count_))) {
        int in[2];
        if (::pipe(in) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::close(in[0]);
            ::close(in[1]);
            const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv{const_cast<char*>(PARK_BINARY)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(PARK_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        input_ = in[1];
    }
    ~Park() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    Park(const Park&) = delete;
    Park& operator=(const Park&) = delete;

    pid_t pid() const { return pid_; }
    void Send(const std::string& text) { (void)!::write(input_, text.data(), text.size()); }
    void CloseInput() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // Waits until the output holds `fragment` (at most `seconds`).
    bool WaitFor(const std::string& fragment, double seconds = 10) {
        for (int i = 0; i < seconds * 100; ++i) {
            if (Output().find(fragment) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Whether it still runs (it has not exited, nor been waited for).
    bool Running() {
        if (waited_) return false;
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) != pid_) return true;
        waited_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return false;
    }
    // Closes the input and waits for the exit status (-1 when killed by a signal).
    int Wait() {
        CloseInput();
        if (waited_) return status_;
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        waited_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static inline int count_ = 0;
    std::filesystem::path output_;
    pid_t pid_ = -1;
    int input_ = -1;
    bool waited_ = false;
    int status_ = -1;
};

// The flat value `key` of the saved game in `dataDir` as stored (the game writes "TK_ALIVE" as it
// quits); empty when there is none.
inline std::string SavedValue(const std::filesystem::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace testing_support
