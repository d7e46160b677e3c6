/*
 * Answers ray casts and overlap tests for sphere, box and capsule colliders, and maps layer names
 * to numbers and mask bits. Colliders join a shared registry in OnEnable and leave it in
 * OnDisable; Physics::Colliders narrows it to the live and active ones. Physics::Raycast filters
 * those by trigger flag and layer, lets the shape find point, normal and distance, and keeps the
 * nearest hit. Shapes derive their world form from the transform on each call, so a moved object
 * needs no update here. Overlap takes two given colliders and does not use the registry.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Weak handles: a collider whose object went without its OnDisable (a reset) reads as gone.
std::vector<Ref<Collider>>& Registry() {
    static std::vector<Ref<Collider>> colliders;
    return colliders;
}

// The layer table, filled on first use by Names() and again after LayerMask::Reload.
struct LayerNames {
    std::map<int, std::string> byLayer;
    bool loaded = false;
};
LayerNames& Names() {
    static LayerNames names;
    if (!names.loaded) {
        // Set before loading, so a missing or malformed file is tried once and not on every
        // lookup; the built-in names then stand alone.
        names.loaded = true;
        names.byLayer = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
        const auto text = Resources::LoadText("Layers");
        if (!text) return names;
        std::string error;
        const std::optional<Value> json = ParseJson(text->text(), &error);
        if (!json || !json->isObject()) {
            Log::Error("Layers: not a JSON object of layer names " + error);
            return names;
        }
        for (const auto& member : json->members()) {
            const Value& v = member.value;
            // Numbers below 8 are kept from the file, and 31 is the last bit of a mask. Of two
            // names with the same number the first one read keeps it; the other is logged and
            // skipped.
            if (!v.isInt() || v.asInt() < 8 || v.asInt() > 31 || names.byLayer.count(static_cast<int>(v.asInt()))) {
                Log::Error("Layers: \"" + member.key + "\" needs a free layer number 8..31");
                continue;
            }
            names.byLayer[static_cast<int>(v.asInt())] = member.key;
        }
    }
    return names;
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The ray against a sphere: the entry distance, none when it misses or starts inside.
std::optional<float> RaySphere(const Ray& ray, const Vector3& c, float r) {
    // Solves |m + t * direction| = r for the smaller t, which needs a direction of length 1. From
    // the origin along +z to a sphere of radius 2 at z = 10: cq = 96, b = -10, disc = 4, so t = 10
    // - 2 = 8.
    const Vector3 m = ray.origin - c;
    const float cq = Vector3::Dot(m, m) - r * r;
    if (cq <= 0) return std::nullopt;  // inside
    const float b = Vector3::Dot(m, ray.direction);
    if (b > 0) return std::nullopt;  // pointing away
    const float disc = b * b - cq;
    if (disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
}

// A hit exactly at maxDistance counts, and a NaN distance fails.
bool Accept(float t, float maxDistance) { return t >= 0 && t <= maxDistance; }

}  // namespace

// ---------------------------------------------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
    // Runs in ascending layer order, so a name used for two layers gives the lower number. The
    // comparison is case-sensitive.
    for (const auto& [layer, layerName] : Names().byLayer)
        if (layerName == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    const auto& names = Names().byLayer;
    const auto it = names.find(layer);
    return it == names.end() ? std::string() : it->second;
}

template <class Names>
static int32_t MaskOf(const Names& names) {
    // Unsigned, so that layer 31 can be shifted into the top bit. Unknown names add nothing:
    // {"Water", "UI"} gives 16 + 32 = 48, and a list of unknown names gives 0, which matches no
    // layer.
    uint32_t mask = 0;
    for (const auto& name : names)
        if (const int layer = LayerMask::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int32_t>(mask);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int32_t LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

// Only clears the flag; the next lookup rebuilds the table from the built-in names, so old file
// entries do not linger.
void LayerMask::Reload() { Names().loaded = false; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// ---------------------------------------------------------------------------------------------

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::OnEnable() { Registry().push_back(Ref<Collider>(this)); }

void Collider::OnDisable() {
    auto& colliders = Registry();
    // Handles whose collider is already gone are swept out on the same pass.
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [this](const Ref<Collider>& c) { return !c || c.get() == this; }),
                    colliders.end());
}

void Collider::Serialize(Fields& f) {
    f("isTrigger", isTrigger);
    f("center", center);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 s = transform()->lossyScale();
    // A sphere stays a sphere under uneven scale by taking the largest axis; the absolute value
    // covers mirrored objects. Radius 0.5 with scale (1, -3, 2) gives 1.5. WorldRadius repeats
    // this rule, so the two must change together.
    const float r = radius * std::max(std::fabs(s.x), MaxAbs(s.y, s.z));
    const Vector3 c = WorldCenter();
    const auto t = RaySphere(ray, c, r);
    if (!t || !Accept(*t, maxDistance)) return false;
    hit.point = ray.GetPoint(*t);
    hit.normal = (hit.point - c).Normalized();
    hit.distance = *t;
    return true;
}

void SphereCollider::Serialize(Fields& f) {
    Collider::Serialize(f);
    f("radius", radius);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In local space the box is axis-aligned; the affine map keeps the ray's parameter, so the
    // distances found there are world distances along the (normalized) world ray.
    const Transform* t = transform();
    const Vector3 o = t->InverseTransformPoint(ray.origin);
    // Left unnormalized on purpose: its length carries the scale. With an x scale of 2, a world
    // step of 1 is 0.5 here, so a face 3 local units away gives t = 6, the world distance.
    const Vector3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // The ray is inside the box between the latest entry (tmin) and the earliest exit (tmax) over
    // the three pairs of faces. For a unit box at the origin and a ray from x = -3 along +x, the x
    // faces give 2.5 and 3.5, so the hit is at 2.5 with normal (-1, 0, 0).
    float tmin = -INFINITY, tmax = INFINITY;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so the origin must already lie
        // between them, and the axis then sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        // The ray enters through the low face, whose normal points to the negative side, unless
        // the swap below shows that it comes from the high side.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        // Entering one pair of faces after leaving another means the ray passes by the box.
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0 || !Accept(tmin, maxDistance)) return false;  // inside, or behind
    Vector3 n;
    n[axis] = sign;
    hit.point = ray.GetPoint(tmin);
    hit.normal = t->TransformDirection(n).Normalized();
    hit.distance = tmin;
    return true;
}

void BoxCollider::Serialize(Fields& f) {
    Collider::Serialize(f);
    f("size", size);
}

CapsuleCollider::Segment CapsuleCollider::WorldSegment() const {
    const Transform* tr = transform();
    const Vector3 s = tr->lossyScale();
    // Clamped because it indexes vectors below; a serialized value outside 0..2 would read out of
    // bounds.
    const int axis = std::clamp(direction, 0, 2);
    Segment seg;
    // The radius scales with the two axes across the capsule, the height with the one along it.
    seg.r = radius * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Never below the radius, so the segment cannot turn inside out. Height 4 and radius 1 put the
    // ends 1 unit either side of the centre; height 1 and radius 1 make both ends meet, leaving a
    // sphere.
    seg.half = std::max(height * std::fabs(s[axis]) * 0.5f, seg.r);
    Vector3 localAxis;
    localAxis[axis] = 1;
    seg.u = tr->TransformDirection(localAxis).Normalized();
    seg.c = WorldCenter();
    seg.a = seg.c - seg.u * (seg.half - seg.r);
    seg.b = seg.c + seg.u * (seg.half - seg.r);
    return seg;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Segment seg = WorldSegment();
    const float r = seg.r, half = seg.half;
    const Vector3 u = seg.u, c = seg.c, a = seg.a, b = seg.b;
    // Inside when the origin lies within r of the segment.
    const Vector3 ao = ray.origin - a;
    // The point of the segment nearest to the origin, as a distance from a; the limit is the
    // segment's length.
    const float along = std::clamp(Vector3::Dot(ao, u), 0.0f, 2 * (half - r));
    if ((ao - u * along).SqrMagnitude() <= r * r) return false;
    std::optional<float> best;
    Vector3 normal;
    // The side: the ray against the infinite cylinder, kept where it lies between the ends.
    const Vector3 dPerp = ray.direction - u * Vector3::Dot(ray.direction, u);
    const Vector3 oPerp = ao - u * Vector3::Dot(ao, u);
    const float qa = Vector3::Dot(dPerp, dPerp);
    // A ray along the axis cannot cross the side, and qa near 0 would spoil the division; the end
    // spheres alone decide then.
    if (qa > 1e-12f) {
        // qb is half the usual linear coefficient, which is why the factors 4 and 2 are absent
        // from the root formula.
        const float qb = Vector3::Dot(oPerp, dPerp), qc = Vector3::Dot(oPerp, oPerp) - r * r;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            // How far along the segment the side was hit. Outside 0..length the cylinder is not
            // part of the capsule, and only the end spheres can be hit.
            const float k = Vector3::Dot(ray.GetPoint(t) - a, u);
            if (t >= 0 && k >= 0 && k <= 2 * (half - r)) {
                best = t;
                normal = (ray.GetPoint(t) - (a + u * k)).Normalized();
            }
        }
    }
    // Both ends are tested even after a side hit: the capsule is the union of the three parts, so
    // the smallest entry distance is where the ray first touches it.
    for (const Vector3& end : {a, b}) {
        const auto t = RaySphere(ray, end, r);
        if (t && (!best || *t < *best)) {
            best = t;
            normal = (ray.GetPoint(*t) - end).Normalized();
        }
    }
    if (!best || !Accept(*best, maxDistance)) return false;
    hit.point = ray.GetPoint(*best);
    hit.normal = normal;
    hit.distance = *best;
    return true;
}

void CapsuleCollider::Serialize(Fields& f) {
    Collider::Serialize(f);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

// ---------------------------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit) {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Physics::Colliders()) {
        // Triggers are never hit by rays. The mask is tested as bits: layer 5 passes when the mask
        // contains 32.
        if (collider->isTrigger || !(mask & (1u << collider->gameObject()->layer()))) continue;
        RaycastHit candidate;
        if (!collider->Raycast(ray, maxDistance, candidate)) continue;
        // On equal distances the collider that comes first in the registry stays.
        if (nearest && candidate.distance >= nearest->distance) continue;
        // The shape tests fill in point, normal and distance only; the collider is recorded here,
        // and RaycastHit::transform() depends on it.
        candidate.collider = collider;
        nearest = candidate;
    }
    // On a miss the caller's `hit` is left untouched.
    if (!nearest) return false;
    hit = *nearest;
    return true;
}

std::vector<Collider*> Physics::Colliders() {
    // A separate list, so enabling or disabling colliders does not disturb a caller's loop. The
    // raw pointers keep nothing alive and should not be stored.
    std::vector<Collider*> live;
    for (const Ref<Collider>& c : Registry())
        if (c && c->isActiveAndEnabled()) live.push_back(c.get());
    return live;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SphereCollider, "SphereCollider");
ENGINE_REGISTER_COMPONENT(engine::BoxCollider, "BoxCollider");
ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider, "CapsuleCollider");

// ---------------------------------------------------------------------------------------------
// Bounds and overlaps

namespace engine {

namespace {

void BoundsOfLocalBox(const Transform* t, const Vector3& lo, const Vector3& hi, Vector3& min, Vector3& max) {
    min = Vector3(INFINITY, INFINITY, INFINITY);
    max = Vector3(-INFINITY, -INFINITY, -INFINITY);
    // The bits of `corner` pick low or high per axis: 5 (binary 101) is high x, low y, high z. All
    // eight are needed because rotation can make any of them the extreme; a cube of side 2 turned
    // 45 degrees about y reaches about 1.41 in x and z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vector3 p = t->TransformPoint(local);
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
}

}  // namespace

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return radius * std::max(std::fabs(s.x), MaxAbs(s.y, s.z));
}

void SphereCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    min = c - Vector3(r, r, r);
    max = c + Vector3(r, r, r);
}

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    BoundsOfLocalBox(transform(), center - size * 0.5f, center + size * 0.5f, min, max);
}

void CapsuleCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const Segment seg = WorldSegment();
    // A capsule is a sphere swept along its segment, so the box around the two ends, grown by the
    // radius, fits it exactly.
    min = Vector3::Min(seg.a, seg.b) - Vector3(seg.r, seg.r, seg.r);
    max = Vector3::Max(seg.a, seg.b) + Vector3(seg.r, seg.r, seg.r);
}

// Two spheres are compared exactly; any other pair only by world-axis bounds, so true there means
// that the boxes meet, not necessarily the shapes. Trigger flag, layer and enabled state are not
// looked at, which leaves that choice to the caller.
bool Physics::Overlap(const Collider& a, const Collider& b) {
    const auto* sa = dynamic_cast<const SphereCollider*>(&a);
    const auto* sb = dynamic_cast<const SphereCollider*>(&b);
    if (sa && sb) {
        const float r = sa->WorldRadius() + sb->WorldRadius();
        // Squared on both sides to save the root. Touching counts: radii 1 and 2 with centres 3
        // apart give 9 <= 9.
        return (sa->WorldCenter() - sb->WorldCenter()).SqrMagnitude() <= r * r;
    }
    Vector3 amin, amax, bmin, bmax;
    a.WorldBounds(amin, amax);
    b.WorldBounds(bmin, bmax);
    // A gap on a single axis is enough to keep the boxes apart; shared edges count as overlap.
    for (int i = 0; i < 3; ++i)
        if (amax[i] < bmin[i] || bmax[i] < amin[i]) return false;
    return true;
}

}  // namespace engine
