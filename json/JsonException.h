#pragma once

#include <stdexcept>
#include <string>

namespace Plume::Data::Json {

// Every error of the JSON reader, writer and token tree.
class JsonException : public std::runtime_error {
public:
    explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};

// An accessor, indexer or conversion used on a token of the wrong kind.
class JInvalidTypeException : public JsonException {
public:
    explicit JInvalidTypeException(const std::string& message) : JsonException(message) {}
};

// An array index outside 0 .. Count - 1.
class JIndexOutOfRangeException : public JsonException {
public:
    explicit JIndexOutOfRangeException(const std::string& message) : JsonException(message) {}
};

// Deepest nesting of arrays and objects that the reader accepts and the writer produces.
inline constexpr int kMaxJsonDepth = 512;

}  // namespace Plume::Data::Json
