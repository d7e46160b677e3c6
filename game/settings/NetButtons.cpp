/*
 * Drives three kinds of settings buttons from the client and its configuration. An SNSButton asks
 * the native side to link an account and remembers success in the encrypted preferences, from
 * which Start restores its look. A NetControlBtn follows one configuration flag through a change
 * listener, while CloudControlBtns polls the feedback flag each frame for a limited time. Where
 * the client or its configuration is absent, the configured buttons count as switched off.
 */
#include "game/settings/NetButtons.h"

#include "client/core/Client.h"
#include "client/native/NativeModule.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "game/data/GameTip.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(SNSButton, "SNSButton");
ENGINE_REGISTER_COMPONENT(NetControlBtn, "NetControlBtn");
ENGINE_REGISTER_COMPONENT(CloudControlBtns, "CloudControlBtns");

// Any value but Google reads as Facebook. The name goes both to the native call and into the
// preference key, so changing it would forget links already made.
std::string_view SNSTypeName(SNSType type) { return type == SNSType::Google ? "Google" : "Facebook"; }

// --- social accounts ---

std::string SNSButton::StateKey() const { return "SNS_" + std::string(SNSTypeName(type)); }

void SNSButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<SNSButton> self(this);
        button->onClick.AddListener([self] {
            if (SNSButton* b = self.get()) b->OnClick();
        });
    }
}

void SNSButton::Start() {
    // The icon must be found before SetIconState, which otherwise has nothing to grey.
    _icon = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    SetIconState(Plume::Security::PlayerPrefsAES::GetBool(StateKey(), false));
}

// True means linked: the icon turns grey and the button stops taking taps, so an account is not
// linked twice.
void SNSButton::SetIconState(bool state) {
    if (_icon) GreyEffect::SetGreyMaterail(_icon.get(), state);
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!state);
}

void SNSButton::OnClick() {
    GameClient::Client* client = GameClient::Client::Ins();
    if (!client || !client->Native) return;
    // Worked out now and copied into the callback, because the button may be gone when the answer
    // comes.
    const std::string key = StateKey();
    engine::Ref<SNSButton> self(this);
    client->Native->ConnectSNS(SNSTypeName(type), [self, key](const Plume::Data::Json::JObjectPtr& answer) {
        // A null answer and one without a Status both count as a failed link; nothing is stored
        // and the button stays tappable.
        const bool ok = answer && (*answer)["Status"]->OptBool(false);
        if (!ok) {
            ShowGameTip("Connect Failed!");
            return;
        }
        // The link holds even when the settings closed meanwhile; only a live button redraws.
        Plume::Security::PlayerPrefsAES::SetBool(key, true);
        if (SNSButton* button = self.get()) button->SetIconState(true);
    });
}

void SNSButton::Serialize(engine::Fields& f) { f("type", type); }

// --- configuration-driven buttons ---

bool NetControlBtn::GetConfigByType(NetBtnType type) {
    GameClient::Client* client = GameClient::Client::Ins();
    if (!client || !client->Config) return false;
    const GameClient::ClientConfig& config = *client->Config;
    switch (type) {
        case NetBtnType::Feedback: return config.SupportFeedback;
        case NetBtnType::CDKey: return config.SupportCDKey;
        case NetBtnType::SNS: return config.SupportSNS;
        case NetBtnType::IAP: return config.SupportIAP;
        case NetBtnType::MoreGame: return config.SupportMoreGame;
    }
    // Reached by a number outside the enum, such as one set wrongly in a template; the button
    // stays hidden.
    return false;
}

// This switches off the button's own object. The listener is therefore tied to Start and
// OnDestroy, not to enabling, so that a hidden button still hears the change that brings it back.
void NetControlBtn::OnConfigChange() { gameObject()->SetActive(GetConfigByType(btnType)); }

void NetControlBtn::Start() {
    // Applied once at the start, since the listener only reports later changes.
    OnConfigChange();
    GameClient::Client* client = GameClient::Client::Ins();
    if (!client || !client->Config) return;
    engine::Ref<NetControlBtn> self(this);
    listener_ = GameClient::ClientConfig::ChangeListener([self] {
        if (NetControlBtn* b = self.get()) b->OnConfigChange();
    });
    client->Config->AddOnChange(listener_);
    // Set only after the listener was really added, so OnDestroy does not try to remove one that
    // never was.
    subscribed_ = true;
}

void NetControlBtn::OnDestroy() {
    if (!subscribed_) return;
    // Looked up afresh, since the client or its configuration may have gone before the button.
    GameClient::Client* client = GameClient::Client::Ins();
    if (client && client->Config) client->Config->RemoveOnChange(listener_);
    subscribed_ = false;
}

void NetControlBtn::Serialize(engine::Fields& f) { f("btnType", btnType); }

// --- feedback ---

void CloudControlBtns::Check() {
    GameClient::Client* client = GameClient::Client::Ins();
    const bool show = client && client->Config && client->Config->SupportFeedback;
    if (FeedBackBtn) FeedBackBtn->SetActive(show);
}

void CloudControlBtns::Update() {
    // Despite its name, the flag means that checking has ended; the feedback button then keeps the
    // state of the last check.
    if (isStartCheck) return;
    timer += static_cast<float>(engine::Time::deltaTime());
    // Runs before the limit is tested, so the frame that reaches 60 seconds still gets a check. A
    // template that starts timer at 50 leaves about ten seconds of checking.
    Check();
    if (timer >= 60) {
        isStartCheck = true;
        timer = 0;
    }
}

void CloudControlBtns::Serialize(engine::Fields& f) {
    f("FeedBackBtn", FeedBackBtn);
    f("timer", timer);
    f("isStartCheck", isStartCheck);
}

}  // namespace UI
