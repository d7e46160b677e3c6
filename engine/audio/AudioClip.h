#pragma once
// A sound by name. There is no sound device: a clip is a named entry with an optional length, and
// what plays is state that the game sets and tests read (see AudioSource).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    explicit AudioClip(std::string name, float length = 0.0f) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds; 0 when unknown (such a clip, played without looping, sounds until it is stopped).
    float length() const { return length_; }

    // The clip at a resource path ("Audio/click"): one registered under that path, else one made for
    // a file of that path with the extension .wav, .ogg or .mp3 in the read-only data folder (its
    // length unknown, its name the path). Null when neither exists. Loaded clips are kept, so a path gives one clip.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Makes a clip known under `path` (content built in code, tests); replaces an earlier one.
    static void Register(std::string_view path, std::shared_ptr<AudioClip> clip);
    // Forgets every registered and loaded clip.
    static void ClearAll();

private:
    std::string name_;
    float length_;
};

}  // namespace engine
