/*
 * Forwards to the process's current simulated phone; raising an event with none installed yields
 * false.
 */
#include "app/HostWiring.h"

#include "host/PhoneHost.h"

namespace app {

void WireHost() {
    if (!host::PhoneHost::Current()) host::PhoneHost::Install();
}

bool RaiseHostEvent(const std::string& name, const std::string& content) {
    auto phone = host::PhoneHost::Current();
    return phone && phone->RaiseEvent(name, content);
}

}  // namespace app
