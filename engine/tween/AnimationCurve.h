#pragma once
// A keyframed curve: cubic Hermite segments between keys (time, value, in and out slopes). Before
// the first key and after the last one the curve holds the end values. A key whose out slope or
// the next key's in slope is infinite makes a step: the value holds until the next key.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat slopes at both ends (a smooth start and stop).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Inserts in time order; a key at the time of an existing key replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Time of the first and of the last key (0 without keys).
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;  // sorted by time, no two at one time
};

}  // namespace engine
