#pragma once
// Simple form posts and gets with a time-out. The manager sits on a persistent object created on
// first use and checks its requests once a frame, in its Update, so every completion runs on the main
// thread. A request that finishes in the frame its time runs out counts as finished.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/HttpRequest.h"
#include "engine/core/Behaviour.h"
#include "engine/net/HttpForm.h"

namespace Plume::Http {

class HttpManager : public engine::Behaviour {
public:
    static constexpr std::string_view TIMEOUT_ERROR = "TimeOut";
    static constexpr float DEFAUT_TIMEOUT = 20;
    static constexpr std::string_view kObjectName = "HttpManager(Auto)";

    ~HttpManager() override;

    // The manager, creating its object on first use (and again after it was destroyed).
    static HttpManager& Instance();

    static void Post(std::string url, const engine::HttpForm& form, OnHttpResponse onDone, OnProgress onProgress,
                     float timeout);
    static void SimplePost(std::string url, const engine::HttpForm& form, OnHttpResponse onDone,
                           OnProgress onProgress = {});
    static void Get(std::string url, OnHttpResponse onDone, OnProgress onProgress, float timeout);
    static void SimpleGet(std::string url, OnHttpResponse onDone, OnProgress onProgress = {});

    void Update() override;
    void OnDestroy() override;

private:
    void Add(std::shared_ptr<engine::HttpRequest> www, OnHttpResponse onDone, OnProgress onProgress, float timeout);

    std::vector<HttpRequest> requests_;
};

}  // namespace Plume::Http
