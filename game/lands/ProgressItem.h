#pragma once
// The small bar over a land in the park: it fills once per earning interval and shows one payout.
#include <optional>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {
class LandInfo;
}

namespace Game::Scripts {

class ProgressItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "UI/LandProgress";

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> progressImg;

    // Binds the bar to the land of that id and shows its payout.
    void Init(int32_t landID);
    // Advances the fill by one frame.
    void DoUpdate();
    void EarningChange(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    float time() const { return _time; }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    void ShowPayout();

    UI::LandInfo* _info = nullptr;
    float _time = 0;
    float _interval = 1;
    GameClient::EventListener earningListener_;
};

}  // namespace Game::Scripts
