/*
 * Turns scaled frame time into fixed physics steps and reports trigger contacts. A frame hook
 * saves up time and runs the steps that are due; each step moves the enabled bodies, then compares
 * the overlaps it finds with those of the step before and tells the listeners of both objects.
 * Bodies, contacts and leftover time sit in one shared World, which bodies join in OnEnable and
 * leave in OnDisable, and which a reset hook empties.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(engine::Rigidbody, "Rigidbody");

namespace {

// A trigger volume and a collider touching it at the last step.
struct Contact {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool Is(const Collider* t, const Collider* o) const { return trigger.get() == t && other.get() == o; }
};

struct World {
    std::vector<Ref<Rigidbody>> bodies;  // in the order they were enabled
    std::vector<Contact> contacts;
    double pending = 0;  // scaled seconds not yet stepped
};

World& world() {
    // Never destroyed: bodies left at exit may still reach it from their destructors.
    static World* w = new World;
    return *w;
}

// Hands the event to every enabled trigger listener of the collider's object.
template <class Fn>
void Notify(Collider* at, const char* hook, Fn&& fn) {
    if (!at) return;
    GameObject* go = at->gameObject();
    if (!go) return;
    // Listeners are gathered as Refs before any is called, because a hook may add or destroy
    // components. Each is then checked again just before its call, so one that an earlier listener
    // destroyed or disabled is skipped.
    std::vector<Ref<Behaviour>> behaviours;
    for (size_t i = 0; i < go->componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i)); b && dynamic_cast<TriggerListener*>(b))
            behaviours.emplace_back(b);
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.get();
        if (b && b->isActiveAndEnabled())
            detail::Guarded(b, hook, [&] { fn(dynamic_cast<TriggerListener*>(b)); });
    }
}

void CheckTriggers() {
    World& w = world();
    const std::vector<Collider*> colliders = Physics::Colliders();
    std::vector<Contact> now;
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* trigger = colliders[i];
        if (!trigger->isTrigger) continue;
        for (size_t j = 0; j < colliders.size(); ++j) {
            Collider* other = colliders[j];
            // Colliders on the same object make no contact with each other.
            if (i == j || other->gameObject() == trigger->gameObject()) continue;
            if (other->isTrigger && j < i) continue;  // two triggers make one contact
            if (Physics::Overlap(*trigger, *other)) now.push_back({Ref<Collider>(trigger), Ref<Collider>(other)});
        }
    }
    const std::vector<Contact> before = std::move(w.contacts);
    // The new list is stored before any listener runs, and the loops below walk local copies, so a
    // hook that resets or steps the world cannot invalidate them.
    w.contacts = now;
    auto in = [](const std::vector<Contact>& list, const Contact& c) {
        return std::any_of(list.begin(), list.end(), [&](const Contact& x) { return x.Is(c.trigger.get(), c.other.get()); });
    };
    // Contacts that ended (also by a collider switched off; a destroyed one tells nobody).
    for (const Contact& c : before) {
        Collider* trigger = c.trigger.get();
        Collider* other = c.other.get();
        if (!trigger || !other || in(now, c)) continue;
        Notify(trigger, "OnTriggerExit", [&](TriggerListener* b) { b->OnTriggerExit(other); });
        Notify(other, "OnTriggerExit", [&](TriggerListener* b) { b->OnTriggerExit(trigger); });
    }
    for (const Contact& c : now) {
        if (in(before, c)) continue;
        Collider* trigger = c.trigger.get();
        Collider* other = c.other.get();
        Notify(trigger, "OnTriggerEnter", [&](TriggerListener* b) { b->OnTriggerEnter(other); });
        Notify(other, "OnTriggerEnter", [&](TriggerListener* b) { b->OnTriggerEnter(trigger); });
    }
}

// Time short of a step carries over: a frame adding 0.05 s to an empty account runs two steps and
// keeps 0.01 s.
void RunSteps() {
    World& w = world();
    w.pending += Time::deltaTime();
    int steps = 0;
    // A little slack, so that 0.02 s made of float frame times still counts as one step.
    while (w.pending >= Physics::kFixedStep - 1e-6 && steps < Physics::kMaxStepsPerFrame) {
        w.pending -= Physics::kFixedStep;
        Physics::Step();
        ++steps;
    }
    // After a very long frame the backlog is cut to one step. If 1 s is pending, 16 steps use 0.32
    // s and only 0.02 s of the rest is kept, so slow frames cannot pile up work.
    if (steps == Physics::kMaxStepsPerFrame) w.pending = std::min(w.pending, double(Physics::kFixedStep));
    // The slack above may run a step slightly early, which leaves a tiny negative rest.
    if (w.pending < 0) w.pending = 0;
}

[[maybe_unused]] const int kStepHook = Application::AddFrameHook(FramePhase::Physics, RunSteps);
// Contacts are forgotten here without exit events.
[[maybe_unused]] const int kResetHook = Application::AddResetHook([] {
    World& w = world();
    w.bodies.clear();
    w.contacts.clear();
    w.pending = 0;
});

}  // namespace

void Physics::Step() {
    World& w = world();
    std::erase_if(w.bodies, [](const Ref<Rigidbody>& b) { return !b; });
    const std::vector<Ref<Rigidbody>> bodies = w.bodies;  // a step's hooks may add or remove bodies
    for (const Ref<Rigidbody>& ref : bodies)
        if (Rigidbody* body = ref.get(); body && body->isActiveAndEnabled()) body->Step(kFixedStep);
    // Triggers are checked after all bodies have moved, so contacts match the new positions.
    CheckTriggers();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic || mass <= 0) return;
    if (mode == ForceMode::Impulse) velocity += force / mass;
    else pendingForce_ += force;
}

void Rigidbody::Step(float dt) {
    const Vector3 force = pendingForce_;
    // Cleared before the kinematic check, so a force added before the body became kinematic does
    // not act later.
    pendingForce_ = Vector3::zero;
    if (isKinematic) return;
    if (mass > 0) velocity += force * (dt / mass);
    if (useGravity) velocity += Physics::gravity * dt;
    Transform* t = transform();
    // The position uses the velocity just updated: from rest, default gravity gives -0.1962 after
    // one step and moves the body by about -0.0039.
    t->SetPosition(t->position() + velocity * dt);
}

void Rigidbody::OnEnable() { world().bodies.emplace_back(this); }

void Rigidbody::OnDisable() {
    std::erase_if(world().bodies, [this](const Ref<Rigidbody>& b) { return !b || b.get() == this; });
    // A force still waiting must not act when the body is enabled again.
    pendingForce_ = Vector3::zero;
}

void Rigidbody::Serialize(Fields& f) {
    f("mass", mass);
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("velocity", velocity);
}

}  // namespace engine
