/*
 * Animates a number by handing its text to a sink once per frame from a routine on a host
 * component. The public calls check their arguments and start one of two private routines: an
 * easing one for floats and a linear, whole-number one for doubles.
 */
#include "foundation/nu/LerpByTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "foundation/ui/widgets/TextDoIntLerpWidget.h"
#include "json/NumberText.h"

namespace NuUtil::Util {

engine::Routine LerpByTime::LerpRoutine(TextSink text, float start, float end, float time,
                                        std::function<void()> finish) {
    float timer = 0.0f;
    float value = start;
    for (;;) {
        timer += engine::Time::deltaTime();
        const float fraction = time > 0.0f ? std::min(timer / time, 1.0f) : 1.0f;
        // The fraction applies to what is left, not to the whole distance, so the value runs ahead
        // of a straight line. From 0 to 100 in 1 s with frames of 0.25 s it shows 25, 62.5, 90.625
        // and 100.
        value += (end - value) * fraction;
        if (text) text(Plume::Data::Json::FormatFloat(value));
        if (std::fabs(value - end) < 0.001f) {
            if (text) text(Plume::Data::Json::FormatFloat(end));
            if (finish) finish();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::RoutineHandle LerpByTime::Lerp(engine::Behaviour* host, TextSink text, float start, float end, float time,
                                       std::function<void()> finish) {
    if (!host) return {};
    return host->StartRoutine(LerpRoutine(std::move(text), start, end, time, std::move(finish)));
}

engine::Routine LerpByTime::IntLerpRoutine(TextSink text, double oldV, double newV, float time) {
    float t = 0.0f;
    while (t < time) {
        // Truncation drops the fraction: from 10 to 20 in 1 s, t = 0.25 gives 12.5 and shows 12.
        const double shown = std::trunc(oldV + (newV - oldV) * t / time);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.0f", shown);
        if (text) text(buffer);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends without showing t = time, so the exact target is written here. A time of 0 or
    // less comes straight to this point.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(newV));
    if (text) text(buffer);
}

engine::RoutineHandle LerpByTime::DoIntLerp(engine::Behaviour* host, TextSink text, double oldV, double newV,
                                            float time) {
    // Written as a negated comparison so that a NaN on either side is refused too.
    if (!host || !(newV > oldV)) return {};
    return host->StartRoutine(IntLerpRoutine(std::move(text), oldV, newV, time));
}

engine::RoutineHandle LerpByTime::DoIntLerp(engine::Text* text, double oldV, double newV, float time) {
    if (!text) return {};
    auto* widget = text->gameObject()->GetComponent<TextDoIntLerpWidget>();
    if (!widget) widget = text->gameObject()->AddComponent<TextDoIntLerpWidget>();
    return DoIntLerp(widget, Sink(text), oldV, newV, time);
}

}  // namespace NuUtil::Util
