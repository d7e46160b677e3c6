#pragma once
// Number tweening shown in a text. The text is reached through a setter (TextSink), so any text
// element can be driven: pass a function that sets the element's text.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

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
    // When newV > oldV, runs on host a routine that each frame while t < time shows the integer part
    // of oldV + (newV - oldV) * t / time, then adds the frame's scaled duration to t; finally shows
    // newV. Otherwise nothing changes. host is the component that carries the count on the text's
    // object.
    static engine::RoutineHandle DoIntLerp(engine::Behaviour* host, TextSink text, double oldV, double newV,
                                           float time);

private:
    static engine::Routine LerpRoutine(TextSink text, float start, float end, float time, std::function<void()> finish);
    static engine::Routine IntLerpRoutine(TextSink text, double oldV, double newV, float time);
};

}  // namespace NuUtil::Util
