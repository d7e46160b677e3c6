#pragma once
// One HTTP request and, once it is done, its answer. Requests are made and run by engine::Http; game
// code reads them on the main thread. A request turns done only inside the frame loop (or when it
// is aborted), never in the middle of the caller's code.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

enum class HttpMethod { Get, Post };

// A picture as it came over the wire: its bytes, undecoded, and a name (the file name of the URL).
struct DownloadedTexture {
    std::string name;
    std::vector<uint8_t> bytes;
};

// What to send. The URL is taken whole from the caller, who builds it from the settings.
struct HttpRequestSpec {
    HttpMethod method = HttpMethod::Get;
    std::string url{};
    HttpHeaders headers{};
    std::string body{};      // sent for Post, with a Content-Length (never chunked)
    bool texture = false;    // keep the answer as a DownloadedTexture too
    double timeout = 0;      // seconds on the engine clock; 0 or less: none
};

class HttpRequest {
public:
    using Completion = std::function<void(HttpRequest&)>;

    // Error texts of failures that have no answer from the peer.
    static constexpr std::string_view kUnreachable = "Network unreachable";
    static constexpr std::string_view kTimedOut = "Request timed out";
    static constexpr std::string_view kAborted = "Request aborted";
    static constexpr std::string_view kInvalid = "Invalid request";
    // The answer's body is larger than the setting network.max-answer-bytes (its body is dropped).
    static constexpr std::string_view kTooLarge = "Answer too large";

    explicit HttpRequest(HttpRequestSpec options) : options_(std::move(options)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const HttpRequestSpec& options() const { return options_; }
    const std::string& url() const { return options_.url; }

    bool isDone() const { return done_; }
    // Done with no error: a 2xx answer arrived whole.
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty on success. A transport failure gives its text (responseCode() is 0 then); an answer
    // whose status is not 2xx gives "HTTP <status>", with its headers and body kept for the caller.
    const std::string& error() const { return error_; }
    bool isAborted() const { return aborted_; }

    // The answer's status, 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // The headers of the final answer in the order received.
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    // The last header of that name, compared without regard to case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::string& text() const { return body_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    // The picture of a texture request that succeeded; null otherwise.
    const DownloadedTexture* texture() const { return texture_ ? &*texture_ : nullptr; }

    // 0 to 1; 0 while the size is unknown, 1 once done.
    float downloadProgress() const;
    float uploadProgress() const;
    uint64_t downloadedBytes() const { return downloaded_; }
    uint64_t uploadedBytes() const { return uploaded_; }

    // Ends the transfer now. The request is done with the error kAborted and its completion never
    // runs. A request already done is left as it is.
    void Abort();

private:
    friend class Http;
    friend struct HttpTransfer;

    HttpRequestSpec options_;
    Completion onDone_;
    bool done_ = false;
    bool aborted_ = false;
    std::string error_;
    long responseCode_ = 0;
    HttpHeaders responseHeaders_;
    std::string body_;
    std::optional<DownloadedTexture> texture_;
    uint64_t downloaded_ = 0, downloadTotal_ = 0;
    uint64_t uploaded_ = 0, uploadTotal_ = 0;
};

}  // namespace engine
