/*
 * Runs and compares callback entries of two kinds, a plain function or a method name sent to a
 * target component. A plain function takes precedence in Execute and isValid. Neither acts on
 * oneShot, so dropping an entry after its run is left to its owner.
 */
#include "foundation/ui/tweeners/EventDelegate.h"

#include "engine/core/Transform.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

namespace {
// Starts at 1 because 0 marks an entry without a plain callback.
uint64_t nextCallbackId = 1;
}

// callback_ is declared before callbackId_, so it is already filled when the id tests it; keep
// that order.
EventDelegate::EventDelegate(Callback callback, bool oneShot_)
    : oneShot(oneShot_), callback_(std::move(callback)), callbackId_(callback_ ? nextCallbackId++ : 0) {}

EventDelegate::EventDelegate(engine::Behaviour* target, std::string method, bool oneShot_)
    : oneShot(oneShot_), target_(target), method_(std::move(method)) {}

bool EventDelegate::isValid() const {
    if (callback_) return true;
    return target_.get() != nullptr && !method_.empty();
}

bool EventDelegate::Execute() const {
    if (callback_) {
        callback_();
        return true;
    }
    engine::Behaviour* target = target_.get();
    // A vanished target or empty name is passed over without a log, unlike an unknown method.
    if (!target || method_.empty()) return false;
    auto* receiver = dynamic_cast<IEventReceiver*>(target);
    if (!receiver || !receiver->OnEventDelegate(method_, parameters)) {
        engine::Log::Error("callback \"" + method_ + "\" not found on \"" + target->transform()->GetPath() + "\"");
        return false;
    }
    return true;
}

bool operator==(const EventDelegate& a, const EventDelegate& b) {
    // std::function objects cannot be compared with each other, so the id, which copies share,
    // stands for them.
    if (a.callbackId_ != 0 || b.callbackId_ != 0) return a.callbackId_ == b.callbackId_;
    return a.target_ == b.target_ && a.method_ == b.method_;
}

// The plain callback and its id are not written; only the named form can come from a template.
void EventDelegate::Serialize(engine::Fields& f) {
    f("target", target_);
    f("method", method_);
    f("parameters", parameters);
    f("oneShot", oneShot);
}
