/*
 * Filters messages by level and hands them to one process-wide sink, or to standard error when
 * none is set. Level and sink sit in one shared state behind a mutex. RepeatedLog writes through
 * the same path and folds a run of like reports into a first line, periodic counts and a closing
 * line. LogCapture swaps in a sink of its own and puts back the former sink and level when
 * destroyed.
 */
#include "engine/services/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel level = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::None: return "none";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (level < State().level || level == LogLevel::None) return;
        // Copied so that the sink runs with the mutex released; a sink that itself logs or sets
        // the level would otherwise lock this non-recursive mutex twice.
        sink = State().sink;
    }
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    std::swap(State().sink, sink);
    return sink;
}

void RepeatedLog::FlushCount() {
    if (unlogged_ == 0) return;
    Log::Write(level_, last_ + " (" + std::to_string(unlogged_) + (unlogged_ == 1 ? " more time)" : " more times)"));
    unlogged_ = 0;
}

namespace {

// Reports that differ only in their numbers ("after 3 ms", a port) are the same failure.
std::string Shape(std::string_view message) {
    // A run of digits becomes a single '#': "after 3 ms" and "after 120 ms" both give "after #
    // ms".
    std::string shape;
    for (char c : message) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit) shape += c;
        else if (shape.empty() || shape.back() != '#') shape += '#';
    }
    return shape;
}

}  // namespace

void RepeatedLog::Report(std::string_view message, double now) {
    ++total_;
    if (last_.empty() || Shape(message) != Shape(last_)) {
        FlushCount();
        last_ = std::string(message);
        loggedAt_ = now;
        Log::Write(level_, last_);
        return;
    }
    last_ = std::string(message);  // the count tells the latest one
    ++unlogged_;
    // With the default 60 seconds, a report at 0 and repeats at 20, 40 and 60 log "(3 more times)"
    // at 60. No timer runs: a pending count waits for the next report or for Recovered.
    if (now - loggedAt_ >= interval_) {
        FlushCount();
        loggedAt_ = now;
    }
}

void RepeatedLog::Recovered(std::string_view message) {
    if (last_.empty()) return;
    FlushCount();
    Log::Info(std::string(message) + " (after " + std::to_string(total_) + (total_ == 1 ? " failure)" : " failures)"));
    last_.clear();
    total_ = 0;
}

LogCapture::LogCapture() : previousLevel_(Log::Level()) {
    Log::SetLevel(LogLevel::Debug);
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(previous_);
    Log::SetLevel(previousLevel_);
}

size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
