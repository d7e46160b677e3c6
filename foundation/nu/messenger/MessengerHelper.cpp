/*
 * Forwards the frame tick to the static messenger's pump, and both disabling and an explicit clean
 * call to its Cleanup.
 */
#include "foundation/nu/messenger/MessengerHelper.h"

#include "foundation/nu/messenger/Messenger.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

void MessengerHelper::Update() { Messenger::Update(); }

void MessengerHelper::OnDisable() { Messenger::Cleanup(); }

void MessengerHelper::CleanMessenger() { Messenger::Cleanup(); }

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
