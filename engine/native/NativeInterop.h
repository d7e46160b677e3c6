#pragma once
// The seam to the phone application's own code layer (the platform's Java side). The game finds host
// classes by name, calls their static methods and the methods of the objects they hand out, by method
// name with positional arguments, and gives the host proxy objects that it calls back. The executable
// installs the runtime that answers (host/ on this machine); with none installed every lookup fails
// with NativeError, as it would off the phone.
//
// Values crossing the seam are the host's own argument types: boolean, int, long, double, String,
// a String-keyed map of String or Double values, a byte array, a host object or a proxy.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/Settings.h"

namespace engine {

class NativeObject;
class NativeProxy;

// A String -> String|Double map, entries in the caller's order.
using NativeStringMap = std::vector<std::pair<std::string, std::variant<std::string, double>>>;
using NativeBytes = std::vector<uint8_t>;
using NativeValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, NativeStringMap,
                                 NativeBytes, std::shared_ptr<NativeObject>, std::shared_ptr<NativeProxy>>;
using NativeArgs = std::vector<NativeValue>;

struct NativeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An object of the host (an instance of one of its classes).
class NativeObject {
public:
    virtual ~NativeObject() = default;
    // Calls an instance method; a method the object lacks throws NativeError.
    virtual NativeValue Call(std::string_view method, const NativeArgs& args) = 0;
};

// A class of the host, for its static methods.
class NativeClass {
public:
    virtual ~NativeClass() = default;
    virtual NativeValue CallStatic(std::string_view method, const NativeArgs& args) = 0;
};

// An object of the game that implements one of the host's interfaces; the host calls its methods
// by name, on the main thread.
class NativeProxy {
public:
    explicit NativeProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~NativeProxy() = default;
    const std::string& interfaceName() const { return interfaceName_; }
    virtual void Invoke(std::string_view method, const NativeArgs& args) = 0;

private:
    std::string interfaceName_;
};

// What the executable installs: the host application's class lookup.
class NativeRuntime {
public:
    virtual ~NativeRuntime() = default;
    // Null when the host has no class of that name.
    virtual std::shared_ptr<NativeClass> FindClass(std::string_view name) = 0;
};

class NativeInterop {
public:
    // Installs (or, with null, removes) the host runtime. Each install counts as a new host.
    static void Install(std::shared_ptr<NativeRuntime> runtime);
    static bool Available();
    // Counts installs, so that callers holding host objects can tell a new host from the old one.
    static uint64_t Generation();
    // Throws NativeError when no host is installed or the host has no such class.
    static std::shared_ptr<NativeClass> FindClass(std::string_view name);
    // The application's identifier, the setting "app.identifier".
    static std::string ApplicationIdentifier();
    static const Setting<std::string>& ApplicationIdentifierSetting();
};

// Readers of a returned value: the value of that type, else the fallback.
std::string NativeString(const NativeValue& value, std::string_view fallback = {});
bool NativeBool(const NativeValue& value, bool fallback = false);
int64_t NativeInteger(const NativeValue& value, int64_t fallback = 0);

}  // namespace engine
