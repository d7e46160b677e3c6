/*
 * Builds the body of a form post: UrlEncode escapes text byte by byte, and Encode joins the
 * escaped pairs with = and &, which can then only be separators.
 */
#include "engine/net/HttpForm.h"

namespace engine {

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so bytes above 127 index kHex within 0..15: 0xE9 gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void HttpForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

std::string HttpForm::Encode() const {
    std::string out;
    for (const Field& field : fields_) {
        // Even a field with empty name and value leaves "=", so the next one gets its separator.
        if (!out.empty()) out += '&';
        out += UrlEncode(field.first);
        out += '=';
        out += UrlEncode(field.second);
    }
    return out;
}

}  // namespace engine
