/*
 * Keeps one process-wide native host and looks classes up through it, throwing NativeError when
 * the host or the class is absent. Install sets the host that Available and FindClass consult. The
 * free functions at the end unpack a NativeValue by its exact stored type, with a fallback for
 * other types.
 */
#include "engine/native/NativeInterop.h"

namespace engine {
namespace {

struct State {
    std::shared_ptr<NativeRuntime> runtime;
    uint64_t generation = 0;
};

// A function-local static is built on first use, so calls made during static initialisation find
// it ready.
State& state() {
    static State s;
    return s;
}

}  // namespace

namespace {
// Declared when the program starts, so that flags and the environment can name it.
const Setting<std::string> kApplicationIdentifier{"app.identifier", "org.parkgame.idle",
                                                  "Identifier of the phone application the game runs in"};
}  // namespace

const Setting<std::string>& NativeInterop::ApplicationIdentifierSetting() { return kApplicationIdentifier; }

// A null runtime removes the host. The generation rises on each call, even for the same runtime,
// so a caller holding an earlier number can tell that Install has run since.
void NativeInterop::Install(std::shared_ptr<NativeRuntime> runtime) {
    state().runtime = std::move(runtime);
    ++state().generation;
}

bool NativeInterop::Available() { return state().runtime != nullptr; }

uint64_t NativeInterop::Generation() { return state().generation; }

std::shared_ptr<NativeClass> NativeInterop::FindClass(std::string_view name) {
    // Held for the call: a host removed while its class is in use stays alive until the call ends.
    std::shared_ptr<NativeRuntime> runtime = state().runtime;
    if (!runtime) throw NativeError("no native host: class " + std::string(name) + " not found");
    std::shared_ptr<NativeClass> found = runtime->FindClass(name);
    if (!found) throw NativeError("native class " + std::string(name) + " not found");
    return found;
}

std::string NativeInterop::ApplicationIdentifier() { return ApplicationIdentifierSetting().Get(); }

std::string NativeString(const NativeValue& value, std::string_view fallback) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::string(fallback);
}

bool NativeBool(const NativeValue& value, bool fallback) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return fallback;
}

// Accepts both integer widths, widening 32 bits to 64; a bool or text gives the fallback without
// conversion.
int64_t NativeInteger(const NativeValue& value, int64_t fallback) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<int64_t>(&value)) return *l;
    return fallback;
}

}  // namespace engine
