/*
 * Set stores an end point, a control point and the time left in T; Update counts T down and places
 * the rectangle on the quadratic curve they form with the origin.
 */
#include "foundation/ui/widgets/Fly.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(Fly, "Fly");

void Fly::Serialize(engine::Fields& f) {
    f("y", y);
    f("speed", speed);
    f("time", time);
}

float Fly::Set(engine::Vector2 dir, float r) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    pos = engine::Vector3(dir.x * r * width, dir.y * r * height, 0);
    const int s = pos.x > 0 ? 1 : -1;
    tempp = engine::Vector3(dir.y * r * static_cast<float>(s * width / 2), pos.y * 0.5f, 0);
    T = time;
    return (pos - engine::Vector3(0, static_cast<float>(height / 2), 0)).Magnitude();
}

void Fly::Update() {
    // A negative T means no flight, and a NaN stops here too.
    if (!(T >= 0)) return;
    T -= engine::Time::deltaTime() * speed;
    // T = 1 gives the origin and T = 0 gives pos; halfway, at 0.5, it is a quarter of pos plus
    // half of tempp.
    const engine::Vector3 at = pos * ((1 - T) * (1 - T)) + tempp * (2 * T * (1 - T));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition({at.x, at.y});
    // A flight time of 0 keeps the shrink only.
    const float rest = time != 0 ? T / time : 0.0f;
    // With y at 0.2 the scale falls from about 1.8 to about 0.8 over a flight.
    const float scale = 1 - y + rest;
    transform()->SetLocalScale({scale, scale, scale});
}
