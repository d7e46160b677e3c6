#pragma once
// Plays sprites frame by frame on its object's sprite renderer, or else its image: once, or looping
// with a pause between rounds. Fewer than two frames never play.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/world/SpriteRenderer.h"

class SpriteFrameAnim : public engine::Behaviour {
public:
    std::vector<engine::SpriteRef> sprite_frames;
    float duration = 0.1f;  // seconds a frame
    bool is_loop = false;
    bool play_onload = false;
    bool play_onEnable = false;
    bool setNativeSize = false;
    float played_time = 0;
    bool is_playing = false;
    float ColdTime = 0;  // pause between loops
    float _coldTime = 0;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    engine::Ref<engine::Image> _image;
    bool _isImage = false;

    void play_loop() { Play(true); }
    void play_once() { Play(false); }
    // Stops; the current frame stays.
    void stop_anim() { is_playing = false; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    void Play(bool loop);
    void ShowFrame(size_t index);
    bool looping_ = false;
};
