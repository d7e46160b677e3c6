#pragma once
// The settings' service buttons: social-account links, buttons that the client configuration shows
// or hides, and the feedback button's check during the dialog's first minute.
#include <string>

#include "client/core/ClientConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

enum class SNSType : int { Facebook = 0, Google = 1 };
std::string_view SNSTypeName(SNSType type);

// Links a social account through the phone; a linked account's button stays grey and inert.
class SNSButton final : public engine::Behaviour {
public:
    SNSType type = SNSType::Facebook;

    // "SNS_" and the type's name: true once the account is linked.
    std::string StateKey() const;
    // Grey and inert when state is true, else tappable.
    void SetIconState(bool state);
    void OnClick();

    void Awake() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Ref<engine::Image> _icon;
};

enum class NetBtnType : int { Feedback = 0, CDKey = 1, SNS = 2, IAP = 3, MoreGame = 4 };

// Shown exactly while the configuration flag of its type is on, for its whole life.
class NetControlBtn final : public engine::Behaviour {
public:
    NetBtnType btnType = NetBtnType::Feedback;

    // The configuration flag of a type; false without a client or for another type.
    static bool GetConfigByType(NetBtnType type);
    void OnConfigChange();

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    GameClient::ClientConfig::ChangeListener listener_;
    bool subscribed_ = false;
};

// Shows the feedback button while feedback is allowed, checked every frame of its first 60 s.
class CloudControlBtns final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> FeedBackBtn;
    float timer = 0;
    bool isStartCheck = false;

    void Awake() override { Check(); }
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    void Check();
};

}  // namespace UI
