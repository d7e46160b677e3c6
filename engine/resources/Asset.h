#pragma once
// A loaded resource: what Resources::Load returns and caches, shared and read-only.
#include <filesystem>
#include <string>

namespace engine {

enum class AssetKind { Any, Text, Template, Atlas };

class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetKind kind() const = 0;
    // The resource path it was loaded by ("UI/AlphaBG"), and the file it came from.
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    // The last segment of the path.
    std::string name() const {
        size_t slash = path_.rfind('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }

protected:
    Asset(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}

private:
    std::string path_;
    std::filesystem::path file_;
};

// The text of a .json or .txt file.
class TextAsset final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset(std::string path, std::filesystem::path file, std::string text)
        : Asset(std::move(path), std::move(file)), text_(std::move(text)) {}
    AssetKind kind() const override { return kKind; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
