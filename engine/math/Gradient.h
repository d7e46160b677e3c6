#pragma once
// A colour that changes along 0..1: keys of colour at times, blended linearly between them, held
// flat before the first and after the last. No keys read as white.
#include <algorithm>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0;
    // In a template: {"color": [r, g, b, a], "time": 0.5}.
    template <class Fields>
    void Serialize(Fields& f) {
        f("color", color);
        f("time", time);
    }
};

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;  // kept in time order by the code that fills them

    // In a template: {"colorKeys": [...]}.
    template <class Fields>
    void Serialize(Fields& f) {
        f("colorKeys", colorKeys);
    }

    Color Evaluate(float t) const {
        if (colorKeys.empty()) return Color::white;
        if (t <= colorKeys.front().time) return colorKeys.front().color;
        for (size_t i = 1; i < colorKeys.size(); ++i) {
            const GradientColorKey& a = colorKeys[i - 1];
            const GradientColorKey& b = colorKeys[i];
            if (t > b.time) continue;
            const float span = b.time - a.time;
            const float f = span > 0 ? (t - a.time) / span : 1.0f;
            return Color(a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                         a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f);
        }
        return colorKeys.back().color;
    }
    bool operator==(const Gradient& other) const {
        if (colorKeys.size() != other.colorKeys.size()) return false;
        for (size_t i = 0; i < colorKeys.size(); ++i)
            if (!(colorKeys[i].color == other.colorKeys[i].color) || colorKeys[i].time != other.colorKeys[i].time)
                return false;
        return true;
    }
};

}  // namespace engine
