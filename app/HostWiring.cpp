#include "app/HostWiring.h"

#include "host/PhoneHost.h"

namespace app {

void WireHost() {
    if (!host::PhoneHost::Current()) host::PhoneHost::Install();
}

}  // namespace app
