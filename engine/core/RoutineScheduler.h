#pragma once
// Internal: the queues that resume routines. Waiting routines sit in timer heaps keyed by their due
// time, so a frame costs one heap-top check per clock however many routines wait.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    enum class Kind : uint8_t { Routine, Invoke };

    static RoutineHandle Start(Behaviour* owner, Routine routine, std::string_view key, Kind kind);
    static bool IsRunning(const RoutineHandle& handle);
    static Behaviour* OwnerOf(const RoutineHandle& handle);
    static void Stop(const RoutineHandle& handle);
    // Stops the owner's routines of `kind`; with a key, only those started under it.
    static void StopOwned(Behaviour* owner, Kind kind, const std::string_view* key);
    // Stops everything the owner runs and forgets the owner; for deactivation and destruction.
    static void StopAllOf(Behaviour* owner);
    static bool HasOwned(const Behaviour* owner, Kind kind, const std::string_view* key);

    // Frame phases.
    static void RunDue();
    static void RunEndOfFrame();

    static size_t RunningCount();
    // Ends every routine without resuming it; for Application::Reset.
    static void Clear();

    // The owner's list of routine slots.
    static std::vector<uint32_t>& OwnedBy(Behaviour* owner);
};

}  // namespace engine
