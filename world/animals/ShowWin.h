#pragma once
// The rating of a hit in the feeding game: the smaller the aim circle was, the finer the picture
// that fades in and turns (best below 0.3, middle below 0.6, else the lowest); the best one also
// has the animal make its sound.
#include <array>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace UI {

enum class ThrowGrade : int { Best = 0, Middle = 1, Lowest = 2 };

class ShowWin : public engine::Behaviour {
public:
    static constexpr float kBestBelow = 0.3f;
    static constexpr float kMiddleBelow = 0.6f;
    static constexpr float kAnimTime = 0.5f;

    std::array<engine::Tweener, 15> t;
    engine::Ref<engine::Image> q, w, e, r, z, x;
    engine::AnimationCurve curve;
    engine::Ref<engine::Transform> iCircle;

    static ThrowGrade GradeOf(float scale);
    void Anim();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    void Fade(int slot, engine::Image* image);
    void Turn(int slot, engine::Image* image);

    GameClient::EventListener niceListener_;
};

}  // namespace UI
