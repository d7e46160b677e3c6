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
