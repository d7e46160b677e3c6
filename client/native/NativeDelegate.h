#pragma once
// What one client start keeps of the host's answers: the pending one-shot callbacks by id and the
// listeners of the host's named events.
#include <map>
#include <string>
#include <string_view>

#include "client/core/Delegate.h"
#include "json/JToken.h"

namespace GameClient {

// Receives the answer parsed: an object, or null when the content was not the text of an object.
using NativeListener = Delegate<const Plume::Data::Json::JObjectPtr&>;

class NativeDelegate {
public:
    void RegisterEvent(std::string_view name, const NativeListener& listener);
    void RemoveEvent(std::string_view name, const NativeListener& listener);
    // −1 for no listener; otherwise a fresh id (1, 2, 3...) under which the listener waits.
    int WrapCallback(const NativeListener& listener);
    // The listener of id runs one frame later, once; unknown and answered ids are ignored.
    void OnCallback(int id, std::string_view content);
    // The event's listeners run at once.
    void OnEvent(std::string_view name, std::string_view content);

    int cbID() const { return cbID_; }
    size_t PendingCallbacks() const { return cbList_.size(); }

private:
    std::map<std::string, Multicast<const Plume::Data::Json::JObjectPtr&>, std::less<>> evtList_;
    std::map<int, NativeListener> cbList_;
    int cbID_ = 0;
};

}  // namespace GameClient
