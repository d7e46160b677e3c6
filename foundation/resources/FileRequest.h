#pragma once
// A finished read of a file or an address: its bytes, or the error that stopped it.
#include <string>

namespace Plume::Update {

struct FileRequest {
    std::string url;    // "file://..." for local files
    std::string bytes;  // what was read (the text, for a text file)
    std::string error;  // empty when the read succeeded
    bool isDone = false;

    bool Ok() const { return isDone && error.empty(); }
    const std::string& text() const { return bytes; }
};

}  // namespace Plume::Update
