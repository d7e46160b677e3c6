#pragma once
// A gift box standing in the park for one reward type, with its screen button floating over it. It
// shows while the ad-button mode is off, its type is out of its cool-down, the photo mode is off and
// the tutorial is done (or the tutorial's gift step shows it directly).
#include <optional>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/data/ItemType.h"
#include "game/hud/GiftBtn.h"

namespace UI {

class GiftBox : public engine::Behaviour {
public:
    static constexpr const char* kButtonTemplate = "UI/GiftBtn";

    ItemType RewardItem = ItemType::Coin;
    engine::Ref<engine::Transform> btnTransform;

    // The ad-button mode is off and the type is out of its cool-down.
    bool CanShow() const;
    bool InCd() const;
    void ShowOrHideThis(bool show);
    void ShowThis();
    void HideThis();
    // Places the button over btnTransform and sizes it by the camera's field of view.
    void Refresh();
    // The button's scale at a field of view: 20 / fov, kept within 0.4 and 1.2.
    static float ButtonScale(float fieldOfView);

    bool isShow() const { return _isShow; }
    GiftBtn* giftBtn() const { return _giftBtn.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void PhotoModeChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&);
    void AdBtnModChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&);
    void AdCdTimeUp(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args);
    void SetModelShown(bool shown);

    engine::Ref<GiftBtn> _giftBtn;
    float _fieldOfView = -1;
    bool _isShow = false;
    engine::Vector3 _scale{1, 1, 1};
    GameClient::EventListener photoListener_, modeListener_, cdListener_;
    bool listening_ = false;
};

// A marker on the scene's gift animals; it has no behaviour.
class GiftAnimal : public engine::Behaviour {};

}  // namespace UI
