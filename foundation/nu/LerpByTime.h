#pragma once
// Number tweening shown in a text element, or through any text setter (TextSink).
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace NuUtil::Util {

class LerpByTime {
public:
    using TextSink = std::function<void(const std::string& text)>;

    // On host (nothing without one): every frame, adds the frame's scaled duration to a timer and
    // moves the value toward end by the fraction timer / time (at most 1) of the remaining distance,
    // showing it in invariant number text. Once the value is within 0.001 of end, shows end, runs
    // finish once and stops. A time of 0 or less arrives on the first step.
    static engine::RoutineHandle Lerp(engine::Behaviour* host, TextSink text, float start, float end, float time,
                                      std::function<void()> finish = {});
    // The same on a text element (a text destroyed meanwhile is no longer written).
    static engine::RoutineHandle Lerp(engine::Behaviour* host, engine::Text* text, float start, float end, float time,
                                      std::function<void()> finish = {}) {
        return Lerp(host, Sink(text), start, end, time, std::move(finish));
    }
    // When newV > oldV, runs on host a routine that each frame while t < time shows the integer part
    // of oldV + (newV - oldV) * t / time, then adds the frame's scaled duration to t; finally shows
    // newV. Otherwise nothing changes. host is the component that carries the count on the text's
    // object.
    static engine::RoutineHandle DoIntLerp(engine::Behaviour* host, TextSink text, double oldV, double newV,
                                           float time);

    static engine::RoutineHandle DoIntLerp(engine::Behaviour* host, engine::Text* text, double oldV, double newV,
                                           float time) {
        return DoIntLerp(host, Sink(text), oldV, newV, time);
    }
    // The same on the text's own object: counts on its TextDoIntLerpWidget (added when missing).
    static engine::RoutineHandle DoIntLerp(engine::Text* text, double oldV, double newV, float time);
    // A setter that writes a text element while it exists.
    static TextSink Sink(engine::Text* text) {
        if (!text) return {};
        return [ref = engine::Ref<engine::Text>(text)](const std::string& value) {
            if (engine::Text* t = ref.get()) t->SetText(value);
        };
    }

private:
    static engine::Routine LerpRoutine(TextSink text, float start, float end, float time, std::function<void()> finish);
    static engine::Routine IntLerpRoutine(TextSink text, double oldV, double newV, float time);
};

}  // namespace NuUtil::Util
