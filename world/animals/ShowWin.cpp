/*
 * Plays the rating animation each time NiceThrow is triggered while the component is enabled. Anim
 * stops the tweens of the previous rating, makes the six images transparent, grades the current x
 * scale of iCircle and starts the fades and turns of that grade. The tweens are kept in t, which
 * is how the next call finds and kills them.
 */
#include "world/animals/ShowWin.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/ui/tweeners/UITweener.h"
#include "game/data/EventManage.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/InteractiveBoard.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ShowWin, "ShowWin");

ThrowGrade ShowWin::GradeOf(float scale) {
    // The limits are exclusive: 0.29 is Best, exactly 0.3 is Middle, and exactly 0.6 is Lowest.
    if (scale < kBestBelow) return ThrowGrade::Best;
    if (scale < kMiddleBelow) return ThrowGrade::Middle;
    return ThrowGrade::Lowest;
}

void ShowWin::Serialize(engine::Fields& f) {
    f("q", q);
    f("w", w);
    f("e", e);
    f("r", r);
    f("z", z);
    f("x", x);
    f("curve", curve);
    f("iCircle", iCircle);
}

void ShowWin::Awake() {
    engine::Ref<ShowWin> self(this);
    // Built once in Awake so that OnEnable and OnDisable register and remove the same listener.
    niceListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (ShowWin* win = self.get()) win->Anim();
    });
}

void ShowWin::OnEnable() { EventManage::NiceThrow.Register(niceListener_); }
void ShowWin::OnDisable() { EventManage::NiceThrow.Remove(niceListener_); }

void ShowWin::Fade(int slot, engine::Image* image) {
    if (!image) return;
    // Fades up to full alpha, relying on Anim having set the alpha to 0.
    t[slot] = engine::UiTweens::Fade(image, 1, kAnimTime).SetEase(curve);
}

void ShowWin::Turn(int slot, engine::Image* image) {
    if (!image) return;
    // Starting from identity gives each turn the same half circle; otherwise a turn killed midway
    // would leave its angle to the next one.
    image->transform()->SetLocalRotation(engine::Quaternion::identity);
    t[slot] = engine::Tweens::LocalRotate(image->transform(), {0, 0, 180}, kAnimTime, engine::RotateMode::FastBeyond360);
}

void ShowWin::Anim() {
    // A fade left running would go on raising the alpha that is reset below.
    for (engine::Tweener& slot : t) {
        if (slot.IsActive()) slot.Kill();
        slot = engine::Tweener();
    }
    for (engine::Image* image : {q.get(), w.get(), e.get(), r.get(), z.get(), x.get()})
        if (image) image->SetColor(engine::Color(1, 1, 1, 0));
    // With no circle assigned the scale counts as 1, which grades as Lowest.
    const float s = iCircle ? iCircle->localScale().x : 1.0f;
    switch (GradeOf(s)) {
        case ThrowGrade::Best:
            if (InteractiveBoard* board = InteractiveBoard::Ins(); board && board->cur_aniaml_ai)
                board->cur_aniaml_ai->InteractWithPlayerSound();
            // Each grade has its own slots: 0 to 6 here, 7 to 11 for Middle and 12 to 14 for
            // Lowest, which fill the 15 entries of t. In all three, q fades without turning.
            Fade(0, q.get());
            Fade(1, w.get());
            Fade(2, e.get());
            Fade(3, r.get());
            Turn(4, w.get());
            Turn(5, e.get());
            Turn(6, r.get());
            break;
        case ThrowGrade::Middle:
            Fade(7, q.get());
            Fade(8, z.get());
            Fade(9, x.get());
            Turn(10, z.get());
            Turn(11, x.get());
            break;
        case ThrowGrade::Lowest:
            Fade(12, q.get());
            Fade(13, e.get());
            Turn(14, e.get());
            break;
    }
}

}  // namespace UI
