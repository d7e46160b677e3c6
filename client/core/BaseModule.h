#pragma once
// One of the client's platform modules. The client starts them one after another: Init(done) starts
// a module, which calls done exactly once (at once or later) when the next module may start; Ready
// then runs on every module in order; Destroy runs when the client object goes.
#include <functional>

namespace GameClient {

class BaseModule {
public:
    virtual ~BaseModule() = default;
    virtual void Init(std::function<void()> done) = 0;
    virtual void Ready() {}
    virtual void Destroy() {}
};

}  // namespace GameClient
