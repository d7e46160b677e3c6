/*
 * Moves a marker from corner to corner by stepping its position each frame and comparing squared
 * distances. Awake checks the setup and prepares the first segment, and Update does nothing unless
 * that succeeded. SetUpSegment is the one place that derives direction and length, so it must run
 * after each change of `from` or `to`.
 */
#include "foundation/ui/widgets/LineSurround.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(LineSurround, "LineSurround");

void LineSurround::Serialize(engine::Fields& f) {
    f("trans", trans);
    f("line", line);
    f("speed", speed);
}

void LineSurround::Awake() {
    if (trans.size() < 2 || !line) {
        engine::Log::Warning("LineSurround on " + gameObject()->name() + ": a path needs two corners and a marker");
        return;
    }
    line->gameObject()->SetActive(false);
    from = 0;
    to = 1;
    ready_ = SetUpSegment();
}

// For corners (0, 0, 0) and (3, 4, 0), `dir` is (0.6, 0.8, 0) and curSqrMagnitude is 25.
bool LineSurround::SetUpSegment() {
    engine::Transform* a = trans[from].get();
    engine::Transform* b = trans[to].get();
    engine::Transform* marker = line.get();
    if (!a || !b || !marker) {
        engine::Log::Warning("LineSurround on " + gameObject()->name() + ": a corner or the marker is gone");
        return false;
    }
    marker->SetPosition(a->position());
    const engine::Vector3 segment = b->position() - a->position();
    dir = segment.Normalized();
    curSqrMagnitude = segment.SqrMagnitude();
    return true;
}

void LineSurround::Update() {
    if (!ready_) return;
    const float dt = engine::Time::deltaTime();
    t += dt;
    if (t < 0.6f) return;
    engine::Transform* marker = line.get();
    engine::Transform* corner = trans[from].get();
    if (!marker || !corner) {
        // With a reference gone, this call logs once and returns false, which stops further
        // updates.
        ready_ = SetUpSegment();
        return;
    }
    marker->gameObject()->SetActive(true);
    marker->SetPosition(marker->position() + dir * (speed * dt));
    sqrMagnitude = (marker->position() - corner->position()).SqrMagnitude();
    // Any overshoot is dropped, because SetUpSegment puts the marker exactly on the next corner.
    // With four corners, 3 to 0 is followed by 0 to 1.
    if (sqrMagnitude >= curSqrMagnitude) {
        const int n = static_cast<int>(trans.size());
        from = (from + 1) % n;
        to = (to + 1) % n;
        ready_ = SetUpSegment();
    }
}
