/*
 * Reads a request's state for game code: headers by name and progress as a fraction, while Abort
 * is passed on to Http.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/Http.h"

namespace engine {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

void HttpRequest::Abort() { Http::Abort(*this); }

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    std::optional<std::string> found;
    for (const HttpHeader& header : responseHeaders_) {
        // No early exit: a later header of the same name replaces the earlier one.
        if (EqualsNoCase(header.name, name)) found = header.value;
    }
    return found;
}

float HttpRequest::downloadProgress() const {
    if (done_) return 1;
    // A total of 0 means the size is not known and must not be divided by; 50 of 200 bytes gives
    // 0.25.
    return downloadTotal_ ? float(double(downloaded_) / double(downloadTotal_)) : 0;
}

float HttpRequest::uploadProgress() const {
    if (done_) return 1;
    return uploadTotal_ ? float(double(uploaded_) / double(uploadTotal_)) : 0;
}

}  // namespace engine
