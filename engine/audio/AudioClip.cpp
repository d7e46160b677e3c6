/*
 * Turns a resource path into a clip and keeps it in one map for the whole program, which Register
 * also writes to, so a later Load returns the same object. A WAV file's length comes from walking
 * its chunk headers, without reading the samples. Paths that were not found go into a second set,
 * used only to warn once; they are searched for again on each Load.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/Paths.h"

#ifndef PARK_GENERATED_DIR
#define PARK_GENERATED_DIR ""
#endif

namespace engine {

namespace {
// Built on the first call, so it is ready however early a clip is registered. The transparent
// std::less<> lets Load search with a string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

std::set<std::string, std::less<>>& ReportedMissing() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

// The top byte is widened before its shift, because 128 or more shifted by 24 does not fit an int.
// The bytes 44 AC 00 00 (hex) give 44100.
uint32_t Little32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Little16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Seconds of PCM in a WAV file, from its "fmt " and "data" chunks; 0 when the file is not one.
float WavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0.0f;
    if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
        return 0.0f;
    uint32_t bytesPerSecond = 0;
    // A handful of chunks at most before the data; a damaged size cannot make this loop for long.
    for (int chunk = 0; chunk < 32; ++chunk) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return 0.0f;
        const std::string_view id(reinterpret_cast<char*>(header.data()), 4);
        const uint32_t size = Little32(header.data() + 4);
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0.0f;
            // Bytes of sound per second: 176400 for 16-bit stereo at 44100 Hz, so a data chunk of
            // 352800 bytes lasts 2 seconds.
            bytesPerSecond = Little32(fmt.data() + 8);
            if (Little16(fmt.data() + 12) == 0) return 0.0f;
            // A format chunk may be longer than the 16 bytes read, and RIFF pads odd sizes to
            // even: size 18 skips 2 more bytes.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            return bytesPerSecond ? static_cast<float>(static_cast<double>(size) / bytesPerSecond) : 0.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
        if (!in) return 0.0f;
    }
    return 0.0f;
}
}  // namespace

// Members are initialised in the order the class declares them, so length_ reads the file before
// file_ moves the path away. Declaring file_ first would measure an emptied path.
AudioClip::AudioClip(std::string name, std::filesystem::path file)
    : name_(std::move(name)), length_(file.extension() == ".wav" ? WavSeconds(file) : 0.0f), file_(std::move(file)) {}

std::filesystem::path AudioClip::GeneratedDir() { return PARK_GENERATED_DIR; }

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& clips = Clips();
    // Looked up before the path checks, so a registered name need not be a valid relative path.
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    // A path is a resource name, never a way out of the resources folder.
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return nullptr;
    for (const auto& part : relative) {
        if (part == "..") return nullptr;
    }
    std::vector<std::filesystem::path> folders{Paths::ResourcesDir()};
    if (!GeneratedDir().empty()) folders.push_back(GeneratedDir());
    // The folder counts before the extension: an .mp3 in the first folder wins over a .wav in the
    // second.
    for (const auto& folder : folders) {
        for (const char* ext : {".wav", ".ogg", ".mp3"}) {
            std::error_code ec;
            std::filesystem::path file = folder / relative;
            // Appended rather than replaced, so "Audio/step.1" becomes "Audio/step.1.wav" and
            // keeps its ".1".
            file += ext;
            if (std::filesystem::is_regular_file(file, ec)) {
                auto clip = std::make_shared<AudioClip>(std::string(path), file);
                clips.emplace(std::string(path), clip);
                return clip;
            }
        }
    }
    if (ReportedMissing().emplace(path).second)
        Log::Warning("[Audio] there is no clip \"" + std::string(path) + "\"; it plays nothing");
    return nullptr;
}

void AudioClip::Register(std::string_view path, std::shared_ptr<AudioClip> clip) {
    // Sources already holding the replaced clip keep it alive through their own pointers.
    Clips()[std::string(path)] = std::move(clip);
}

void AudioClip::ClearAll() {
    Clips().clear();
    ReportedMissing().clear();
}

}  // namespace engine
