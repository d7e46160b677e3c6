// Any bytes as a saved record of the retention tasks' tracker: the first byte picks the task class,
// the rest is the record's text. A record is either refused (std::invalid_argument) or read into a
// task whose own record reads back to the same task; such a task then counts a catch and an
// interaction without crashing or overflowing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "activities/tasks/Task.h"
#include "activities/tasks/TaskController.h"
#include "engine/services/Log.h"
#include "minigames/fishing/FishData.h"

namespace {

namespace TS = Assets::Game::Scripts::TaskSystem;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& classes = TS::TaskController::ClassNames();
    const std::string_view className = classes[data[0] % classes.size()];
    const std::string_view record(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<TS::Task> task;
    try {
        task = TS::Task::FromRecord(className, record);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (task->ClassName() != className) Fail("a record read as another class");
    const std::string written = task->ToString();
    std::unique_ptr<TS::Task> again;
    try {
        again = TS::Task::FromRecord(className, written);
    } catch (const std::invalid_argument& e) {
        Fail("its own record \"" + written + "\" is refused: " + e.what());
    }
    // The progress is written with 7 significant digits, so it reads back within that precision.
    const std::string reread = again->ToString();
    const auto tail = [](const std::string& text) { return text.substr(text.find('*', text.find('*') + 1)); };
    const float a = task->pro, b = again->pro;
    const bool close = (std::isnan(a) && std::isnan(b)) || a == b || std::fabs(a - b) <= 1e-6f * std::fabs(a);
    if (tail(reread) != tail(written) || !close) Fail("\"" + written + "\" reads back as \"" + reread + "\"");
    if (task->Target() >= 1) {
        auto fish = std::make_shared<const UI::FishData>();
        task->isDone({int32_t{data[0] % 8}, fish}, TS::TaskType::FishTask);
        task->isDone({int32_t{1}, int32_t{1022}}, TS::TaskType::InteractionTask);
    }
    return 0;
}
