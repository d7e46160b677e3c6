/*
 * Shows and hides one reward box of the park together with its screen button. Start creates the
 * button and subscribes to three events, whose handlers all go through ShowOrHideThis to reach
 * ShowThis or HideThis. _isShow makes a repeated show or hide a no-op. While the box is shown,
 * Update keeps the button over it as the camera moves.
 */
#include "game/hud/GiftBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/UIMod.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/hud/GiftBtn.h"
#include "world/camera/CameraController.h"
#include "world/camera/PhotoDialog.h"
#include "world/scene/UIHUD.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GiftBox, "GiftBox");
ENGINE_REGISTER_COMPONENT(GiftAnimal, "GiftAnimal");

void GiftBox::Serialize(engine::Fields& f) {
    f("RewardItem", RewardItem);
    f("btnTransform", btnTransform);
}

bool GiftBox::InCd() const {
    GameData* data = GameData::Ins();
    return data && data->AdInCd(RewardItem);
}

// Missing game data means hidden here, although InCd alone would then report that the type is not
// resting.
bool GiftBox::CanShow() const {
    GameData* data = GameData::Ins();
    return data && !data->AdBtnMode && !InCd();
}

float GiftBox::ButtonScale(float fieldOfView) {
    // The negated test also catches NaN. In the normal case a field of view of 40 gives 0.5, 60
    // gives 0.33 raised to 0.4, and 10 gives 2 lowered to 1.2.
    if (!(fieldOfView > 0)) return 1.2f;
    return std::clamp(20.0f / fieldOfView, 0.4f, 1.2f);
}

void GiftBox::Start() {
    // Read before any animation touches it: ShowThis grows the model back to this size and
    // HideThis restores it.
    _scale = transform()->localScale();
    UIHUD* hud = UIHUD::Ins();
    // A template that fails to load is logged and leaves _giftBtn empty; the other methods test
    // for that, so the box still works without its button.
    try {
        auto tpl = PlumeUI::UIMod<>::LoadTemplate(kButtonTemplate);
        engine::GameObject* button = engine::Instantiate(tpl, hud ? hud->transform() : nullptr);
        if (button) _giftBtn = engine::Ref<GiftBtn>(button->GetComponent<GiftBtn>());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[GiftBox] ") + error.what());
    }
    if (_giftBtn) _giftBtn->InitType(RewardItem);

    // Builds a listener that looks the box up again at each event, so an event after its
    // destruction calls nothing.
    auto bind = [this](void (GiftBox::*handler)(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&)) {
        engine::Ref<GiftBox> self(this);
        return GameClient::EventListener(
            [self, handler](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
                if (GiftBox* box = self.get()) (box->*handler)(e, a);
            });
    };
    photoListener_ = bind(&GiftBox::PhotoModeChange);
    modeListener_ = bind(&GiftBox::AdBtnModChange);
    cdListener_ = bind(&GiftBox::AdCdTimeUp);
    EventManage::PhotoModeChange.Register(photoListener_);
    EventManage::AdBtnModChange.Register(modeListener_);
    EventManage::AdCdChange.Register(cdListener_);
    listening_ = true;

    _isShow = true;  // so that the first HideThis hides the model and the button
    ShowOrHideThis(GameData::IsGuideDone);
}

void GiftBox::OnDestroy() {
    // False when Start never ran, in which case there is nothing to remove.
    if (listening_) {
        EventManage::PhotoModeChange.Remove(photoListener_);
        EventManage::AdBtnModChange.Remove(modeListener_);
        EventManage::AdCdChange.Remove(cdListener_);
        listening_ = false;
    }
    // The button is not a child of the box, so it has to be destroyed separately.
    if (_giftBtn) engine::Object::Destroy(_giftBtn->gameObject());
}

void GiftBox::ShowOrHideThis(bool show) {
    // Never in photo mode, nor before the tutorial is done: its gift step shows the box itself.
    if (show && CanShow() && !PhotoDialog::IsPhoto && GameData::IsGuideDone)
        ShowThis();
    else
        HideThis();
}

void GiftBox::PhotoModeChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    ShowOrHideThis(!PhotoDialog::IsPhoto);
}

void GiftBox::AdBtnModChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    ShowOrHideThis(true);
}

void GiftBox::AdCdTimeUp(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
    // Expects the type and a ready flag. The pointer form of any_cast yields null on a wrong type
    // instead of throwing, so malformed events are ignored, as are those for other reward types.
    if (!args || args->size() < 2) return;
    const auto* type = std::any_cast<ItemType>(&(*args)[0]);
    const auto* ready = std::any_cast<bool>(&(*args)[1]);
    if (!type || !ready || *type != RewardItem) return;
    ShowOrHideThis(*ready);
}

void GiftBox::SetModelShown(bool shown) {
    for (size_t i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        // The button's anchor keeps its own active state when it is a direct child.
        if (child && (!btnTransform || child != btnTransform.get())) child->gameObject()->SetActive(shown);
    }
}

void GiftBox::ShowThis() {
    if (_isShow) return;
    _isShow = true;
    Refresh();
    SetModelShown(true);
    transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(transform(), _scale, 0.5f));
    engine::Ref<GiftBox> self(this);
    // The button appears only after the model's half second of growth, and the box may have been
    // hidden by then, hence the new check of _isShow.
    s.AppendCallback([self] {
        GiftBox* box = self.get();
        if (!box || !box->_isShow || !box->_giftBtn) return;
        engine::GameObject* button = box->_giftBtn->gameObject();
        button->SetActive(true);
        const float scale = ButtonScale(box->_fieldOfView);
        button->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
        engine::Tweens::Scale(button->transform(), engine::Vector3(scale, scale, 1), 0.5f);
    });
}

void GiftBox::HideThis() {
    if (!_isShow) return;
    _isShow = false;
    // A growth cut short leaves a partial scale, so the stored one is put back.
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale(_scale);
    SetModelShown(false);
    if (_giftBtn) _giftBtn->gameObject()->SetActive(false);
}

void GiftBox::Update() {
    if (_isShow) Refresh();
}

void GiftBox::Refresh() {
    if (!_giftBtn) return;
    engine::Transform* button = _giftBtn->transform();
    button->SetPosition(CameraController::ToUIPosition(btnTransform ? btnTransform.get() : transform()));
    const float fov = CameraController::FieldOfView();
    // Written only on a change of the field of view; writing it every frame would override the
    // button's growth tween.
    if (fov != _fieldOfView) {
        _fieldOfView = fov;
        const float s = ButtonScale(fov);
        button->SetLocalScale(engine::Vector3(s, s, 1));
    }
}

}  // namespace UI
