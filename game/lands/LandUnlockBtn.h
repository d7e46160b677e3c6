#pragma once
// The button over the next land to unlock: it floats over the land's first map part with its icon
// and price, and opens the unlock dialog.
#include <optional>
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "foundation/modules/Singleton.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class LandInfo;

class LandUnlockBtn : public ::Singleton<LandUnlockBtn>, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "LandUnlockBtn";

    // Creates the button under the world overlay on first use, then offers `info`.
    static void Show(LandInfo* info);
    static void Hide();

    engine::Ref<engine::Image> landIcon;
    engine::Ref<engine::Text> costCoin;

    void Init(LandInfo* info);
    // Where the tutorial's hand points: the world position of the followed part.
    engine::Vector3 GetTargetPos() const;
    void OnClick();
    void PhotoModeChange(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    LandInfo* info() const { return _info; }
    bool isShow() const { return _isShow; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void Follow();

    LandInfo* _info = nullptr;
    engine::Ref<engine::Transform> _target;
    bool _isShow = false;
    bool listening_ = false;
    GameClient::EventListener photoListener_;
};

}  // namespace UI
