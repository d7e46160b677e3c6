#pragma once
// The badge on a video button: the ticket icon while an ad ticket is held (it pays instead of the
// video), else the video icon.
#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

class AdCornerContent : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ad_icon;
    engine::Ref<engine::GameObject> ticket_icon;

    void Refresh(const GameClient::ClientEvent* event = nullptr, const std::optional<GameClient::EventArgs>& args = {});

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    GameClient::EventListener listener_;
};

// The time left of the current UTC day, "HH:mm:ss", rewritten twice a second.
class TodayLeftTimeCountDown : public engine::Behaviour {
public:
    engine::Ref<engine::Text> mText;
    float timer = 0;

    void Awake() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
