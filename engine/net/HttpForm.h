#pragma once
// The fields of a form post, kept in the order they were added and sent as
// application/x-www-form-urlencoded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~, so the text can
// stand as a URL query value or a form field whatever it holds ("a b&c" gives "a%20b%26c").
std::string UrlEncode(std::string_view text);

class HttpForm {
public:
    using Field = std::pair<std::string, std::string>;

    void AddField(std::string name, std::string value);
    void AddField(std::string name, long long value) { AddField(std::move(name), std::to_string(value)); }
    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    // "name=value&name=value", names and values percent-encoded.
    std::string Encode() const;

private:
    std::vector<Field> fields_;
};

}  // namespace engine
