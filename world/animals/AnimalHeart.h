#pragma once
// A double-love heart over an animal. A tap takes it, and so does time: 11 s in view, or the
// double-love interval after it appeared (1 s when hearts are switched off, where it is never seen).
// Taking it moves one doubled portion of the animal's love into the love jar. A heart is taken once.
#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace UI {

class AnimalAI;

class AnimalHeart : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "HeartTip";
    static constexpr float kShownTake = 11.0f;

    enum class Way { Tap, Automatic, Timed };

    engine::Ref<AnimalAI> _attachAnimal;
    bool _isShow = true;
    float time = 0;

    void SetAnimal(AnimalAI* animal);
    // Grants the love (when its animal is still there) and removes the heart; once only.
    void TakeLove();
    // One of the three ways to take it: the counts, the love, then the tutorial step.
    void Take(Way way);
    bool taken() const { return taken_; }

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnDestroy() override;

private:
    engine::Routine GetIt();
    void ApplyPhoto();
    void SetVisible(bool visible);

    bool taken_ = false;
    bool listening_ = false;
    GameClient::EventListener photoListener_;
};

}  // namespace UI
