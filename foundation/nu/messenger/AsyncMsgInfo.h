#pragma once
// Message records: the handlers of an id as they were at the broadcast, and its parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "foundation/nu/messenger/Callback.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

// A combined handler: the handlers of one shape in the order they were added.
template <class... Args>
using Handlers = std::vector<Callback<Args...>>;

class AsyncMsgInfoBase {
public:
    virtual ~AsyncMsgInfoBase() = default;
    uint32_t eventType = 0;
    // Cleared at each delivery.
    std::string strLog;
    virtual void Execute() = 0;
    virtual std::type_index Shape() const = 0;
};

template <class... Args>
class AsyncMsgInfo : public AsyncMsgInfoBase {
public:
    void SetParam(std::shared_ptr<const Handlers<Args...>> handlers, Args... params) {
        cb = std::move(handlers);
        param = std::tuple<Args...>(std::move(params)...);
    }
    // Calls every handler with the stored parameters; a throwing handler ends the call there.
    void Execute() override {
        strLog.clear();
        if (!cb) return;
        const std::shared_ptr<const Handlers<Args...>> hold = cb;
        for (const Callback<Args...>& handler : *hold) std::apply(handler, param);
    }
    std::type_index Shape() const override { return typeid(Callback<Args...>); }

    std::shared_ptr<const Handlers<Args...>> cb;
    std::tuple<Args...> param;
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
