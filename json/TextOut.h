#pragma once

// Internal: the output steps shared by the streaming writer and the token tree's compact writer.
// They append to a string that is kept at least `used` bytes long; only its first `used` bytes are
// text (growing it does not zero-fill each byte written, and the caller cuts it to `used` at the end).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Plume::Data::Json::Detail {

class TextOut {
public:
    TextOut(std::string& out, std::size_t used) : out_(&out), used_(used) {}

    std::size_t used() const { return used_; }
    void SetUsed(std::size_t used) { used_ = used; }
    std::string& target() const { return *out_; }
    void Retarget(std::string& out, std::size_t used) {
        out_ = &out;
        used_ = used;
    }

    // Room for bytes more; write into it, then Advance by what was written.
    char* Room(std::size_t bytes) {
        if (out_->size() - used_ < bytes) Grow(bytes);
        return out_->data() + used_;
    }
    void Advance(std::size_t bytes) { used_ += bytes; }
    void Put(char c) { *Room(1) = c, ++used_; }
    void Put(const char* text, std::size_t length) {
        std::memcpy(Room(length), text, length);
        used_ += length;
    }
    // Cuts the string to the text.
    void Settle() {
        if (out_->size() != used_) out_->resize(used_);
    }

    // The text quoted, with the escapes of the writer (see JsonWriter.h).
    void PutString(std::string_view text);
    // Whether PutString would copy every byte of the text as it is.
    static bool IsPlain(std::string_view text) noexcept;
    // A plain text quoted, then a colon: an object's key.
    void PutPlainKey(std::string_view key) {
        char* out = Room(key.size() + 3);
        out[0] = '"';
        std::memcpy(out + 1, key.data(), key.size());
        out[key.size() + 1] = '"';
        out[key.size() + 2] = ':';
        used_ += key.size() + 3;
    }
    // A number as the writer writes it: the general form with ".0" where it would look like an
    // integer; null for not-a-number and the infinities.
    void PutFloat(float value);
    void PutDouble(double value);
    template <class Integer>
    void PutInteger(Integer value);

private:
    void Grow(std::size_t bytes);

    std::string* out_;
    std::size_t used_;
};

}  // namespace Plume::Data::Json::Detail
