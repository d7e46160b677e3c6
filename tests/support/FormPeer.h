#pragma once
// A fake service on 127.0.0.1 for the form-post clients (account, house ads, updates): every request
// is recorded with its form fields in the order sent, and each path answers the text scripted for
// it (the last one stays), with a status of its own. A path can be held: its requests wait until
// Release (or 30 s of real time, so a failing test cannot hang).
//
// The server lives in FormPeer.cpp: the HTTP library's headers clash with the game's UI namespace.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

class FormPeer {
public:
    struct Received {
        std::string method, path;
        std::vector<std::pair<std::string, std::string>> fields;  // decoded, in order
        std::string body;
        std::string Field(std::string_view name) const {
            for (const auto& [k, v] : fields) {
                if (k == name) return v;
            }
            return {};
        }
        std::vector<std::string> Names() const {
            std::vector<std::string> out;
            for (const auto& f : fields) out.push_back(f.first);
            return out;
        }
    };

    FormPeer();
    ~FormPeer();
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    std::string Url(std::string_view path = {}) const;
    // The answers of a path, in turn; the last one repeats.
    void Script(const std::string& path, std::vector<std::string> bodies, int status = 200);
    void Hold(const std::string& path);
    void Release();
    std::vector<Received> Requests() const;
    std::vector<Received> Requests(const std::string& path) const;
    size_t Count() const { return Requests().size(); }
    // Requests answered so far.
    int answered() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support
