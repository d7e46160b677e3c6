#pragma once
// A sound by name: a sound file of the resources, or a named entry made in code (which is state
// only and never sounds). What a source plays is state that the game sets and tests read (see
// AudioSource); while the sound device is open it also sounds (see AudioDevice).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    explicit AudioClip(std::string name, float length = 0.0f) : name_(std::move(name)), length_(length) {}
    // A clip of a sound file: its length is read from a WAV file's header (0 for other files).
    AudioClip(std::string name, std::filesystem::path file);

    const std::string& name() const { return name_; }
    // Seconds; 0 when unknown (such a clip, played without looping, sounds until it is stopped).
    float length() const { return length_; }
    // The sound file; empty for a clip made in code.
    const std::filesystem::path& file() const { return file_; }

    // The clip at a resource path ("Audio/click"): one registered under that path, else one for the
    // file of that path with the extension .wav, .ogg or .mp3 in the read-only data folder, or else in
    // the folder of the clips the build makes. Null when none exists (said once a path in the log).
    // Loaded clips are kept, so a path gives one clip.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Makes a clip known under `path` (content built in code, tests); replaces an earlier one.
    static void Register(std::string_view path, std::shared_ptr<AudioClip> clip);
    // Forgets every registered and loaded clip.
    static void ClearAll();
    // The folder of the clips the build synthesises (searched after the read-only data folder).
    static std::filesystem::path GeneratedDir();

private:
    std::string name_;
    float length_;
    std::filesystem::path file_;
};

}  // namespace engine
