#pragma once
// One request queued on the HttpManager.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpRequest.h"

namespace Plume::Http {

// Completion: `error` is empty on success, else the request's error text or "TimeOut".
using OnHttpResponse = std::function<void(const std::optional<std::string>& error, engine::HttpRequest& www)>;
// The request's progress, 0 to 1.
using OnProgress = std::function<void(float progress)>;

struct HttpRequest {
    std::shared_ptr<engine::HttpRequest> www;
    OnHttpResponse onDone;
    OnProgress onProgress;
    double AddTime = 0;  // real time since start-up when queued, in seconds
    float TimeOut = 0;   // seconds; 0 or less: none
};

}  // namespace Plume::Http
