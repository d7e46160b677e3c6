/*
 * Checks that a text value names an existing resource file. CheckRead joins the value to `path`
 * and asks Exists, returning an empty string when there is nothing to report.
 */
#include "foundation/attributes/CheckResourceAttr.h"

#include <filesystem>
#include <system_error>

#include "engine/services/Paths.h"

engine::Value CheckResourceAttr::Describe() const {
    engine::Value out = engine::Value::Object();
    out.Set("path", engine::Value::String(path));
    return out;
}

bool CheckResourceAttr::Exists(const std::string& resourcePath) {
    // Paths that leave the folder are never resources.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos) {
        return false;
    }
    const std::filesystem::path full = engine::Paths::ResourcesDir() / resourcePath;
    const std::string stem = full.filename().string();
    std::error_code ec;
    // With the error code, a missing folder gives an empty iteration instead of an exception, so
    // the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(full.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The dot must follow the stem directly: "icon" matches "icon.png" but neither "icon2.png"
        // nor a bare "icon".
        if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.') {
            return true;
        }
    }
    return false;
}

std::string CheckResourceAttr::CheckRead(const engine::Value& read) const {
    // Values that are not text, or are empty, pass unchecked.
    if (!read.isString() || read.asString().empty()) return {};
    const std::string resource = path.empty() ? read.asString() : path + "/" + read.asString();
    if (Exists(resource)) return {};
    return "no resource \"" + resource + "\"";
}
