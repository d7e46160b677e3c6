/*
 * Picks the sprite to show from the time played divided by the frame duration. Awake chooses the
 * target, Start or OnEnable may begin playback through Play, and Update advances it on scaled
 * time. Play is the gate for bad input: it refuses short lists and durations that Update could not
 * divide by.
 */
#include "foundation/ui/widgets/SpriteFrameAnim.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(SpriteFrameAnim, "SpriteFrameAnim");

void SpriteFrameAnim::Serialize(engine::Fields& f) {
    f("sprite_frames", sprite_frames);
    f("duration", duration);
    f("is_loop", is_loop);
    f("play_onload", play_onload);
    f("play_onEnable", play_onEnable);
    f("setNativeSize", setNativeSize);
    f("ColdTime", ColdTime);
}

void SpriteFrameAnim::Awake() {
    // Found before the first enable, which may already play.
    spriteRender = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!spriteRender) {
        _image = gameObject()->GetComponent<engine::Image>();
        _isImage = true;
    }
}

void SpriteFrameAnim::Start() {
    if (play_onload && sprite_frames.size() >= 2) Play(is_loop);
}

void SpriteFrameAnim::OnEnable() {
    // play_onload takes precedence: with it set, enabling the object again does not restart the
    // animation.
    if (!play_onload && play_onEnable && sprite_frames.size() >= 2) Play(false);
}

void SpriteFrameAnim::Play(bool loop) {
    if (sprite_frames.size() < 2) return;
    if (!(duration > 0) || !std::isfinite(duration)) {
        engine::Log::Error("SpriteFrameAnim on " + gameObject()->name() + ": a frame duration of " +
                           std::to_string(duration) + " cannot play");
        return;
    }
    played_time = 0;
    is_playing = true;
    looping_ = loop;
}

void SpriteFrameAnim::Update() {
    if (!is_playing) return;
    const float dt = engine::Time::deltaTime();
    // The pause uses up whole updates, so the next round's time starts counting only in the update
    // after it ends.
    if (_coldTime > 0) {
        _coldTime -= dt;
        return;
    }
    played_time += dt;
    const double frame = std::floor(static_cast<double>(played_time) / duration);
    const size_t count = sprite_frames.size();
    // With four frames of 0.1 s, 0.25 s gives index 2 and 0.45 s gives 4, which means the end.
    // Comparing as double first keeps a huge value from overflowing the cast.
    size_t index = frame >= static_cast<double>(count) ? count : static_cast<size_t>(std::max(frame, 0.0));
    if (looping_) {
        // The first frame is shown again at once and stays up during the pause.
        if (index >= count) {
            index = 0;
            played_time = 0;
            _coldTime = ColdTime;
        }
        ShowFrame(index);
    } else if (index >= count) {
        // Nothing is drawn at the end, so a single run leaves the last shown frame in place.
        is_playing = false;
    } else {
        ShowFrame(index);
    }
}

void SpriteFrameAnim::ShowFrame(size_t index) {
    const engine::SpriteRef& sprite = sprite_frames[index];
    if (engine::SpriteRenderer* renderer = spriteRender.get()) {
        renderer->sprite = sprite;
    } else if (engine::Image* image = _image.get()) {
        image->SetSprite(sprite);
        if (setNativeSize) image->SetNativeSize();
    }
}
