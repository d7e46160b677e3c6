#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/services/Paths.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& clips = Clips();
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    // A path is a resource name, never a way out of the resources folder.
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return nullptr;
    for (const auto& part : relative) {
        if (part == "..") return nullptr;
    }
    const std::filesystem::path base = Paths::ResourcesDir() / relative;
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        std::error_code ec;
        std::filesystem::path file = base;
        file += ext;
        if (std::filesystem::is_regular_file(file, ec)) {
            auto clip = std::make_shared<AudioClip>(std::string(path));
            clips.emplace(std::string(path), clip);
            return clip;
        }
    }
    return nullptr;
}

void AudioClip::Register(std::string_view path, std::shared_ptr<AudioClip> clip) {
    Clips()[std::string(path)] = std::move(clip);
}

void AudioClip::ClearAll() { Clips().clear(); }

}  // namespace engine
