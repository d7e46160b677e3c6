#pragma once
// Developer log with levels. Messages go to standard error by default; tests and the script runner
// may install a sink to capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Messages below this level are dropped before they reach the sink.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Replaces the sink; an empty function restores the standard-error sink. Returns the previous one.
    static Sink SetSink(Sink sink);

    static const char* LevelName(LogLevel level);
};

// One source of a failure that may come again and again (a backend that is down, asked every few
// seconds): the first report is logged in full, the same report again only as a count, at most
// once per interval, and the end of the failures once. A different report is logged at once;
// reports that differ only in their numbers ("after 3 ms") count as the same.
// Times are the caller's clock in seconds (the engine clock: game time).
class RepeatedLog {
public:
    explicit RepeatedLog(LogLevel level = LogLevel::Error, double intervalSeconds = 60)
        : level_(level), interval_(intervalSeconds) {}

    void Report(std::string_view message, double now);
    // The failures ended: logs `message` (at info level) with how many there were, if there were any.
    void Recovered(std::string_view message);
    bool failing() const { return !last_.empty(); }

private:
    void FlushCount();

    LogLevel level_;
    double interval_;
    std::string last_;      // the message failing now, empty when none
    size_t unlogged_ = 0;   // repeats of it since it was last logged
    size_t total_ = 0;      // reports since the failures began
    double loggedAt_ = 0;
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Number of captured lines at `level` whose text contains `fragment`.
    size_t Count(LogLevel level, std::string_view fragment = {}) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    LogLevel previousLevel_;
};

}  // namespace engine
