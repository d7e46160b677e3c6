#pragma once
// A world mini-game button: 1 flip cards, 2 insects, 3 a festival candy, 4 the Santa surprise (the
// template's `index`). It acts on its first click only until it is shown again, then hides itself.
//
// The first time a new player sees the flip-card or insect button, a hand points at it and the camera
// flies to it (the main board hides meanwhile); both come back when the button goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace UI {

class LittleGameBtn : public engine::Behaviour {
public:
    static constexpr float kHintFieldOfView = 30;
    static constexpr const char* kCandyTip = "\xE2\x80\x9C\xE7\xA6\x8F\xE2\x80\x9D+1";  // “福”+1

    int index = 1;
    engine::Ref<engine::GameObject> shou;

    // Where the camera flies to show a new player the button (an offset from its start).
    static engine::Vector3 HintPoint(int index);

    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    void EndHint(bool giveCameraBack);

    bool clicked_ = false;
    bool hidBoard_ = false;
    bool heldCamera_ = false;
};

}  // namespace UI
