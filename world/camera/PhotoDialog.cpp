/*
 * Runs the photo bar on two flags: _isSave means the world is frozen on a picture, _busy that a
 * bar slide or the capture is under way. PhotoClick freezes the world. SaveClick slides the bar
 * out, captures at the frame's end and returns to the live view through SaveBack. CloseClick
 * either drops a frozen picture or slides the bar out and closes. OnUIShow and OnUIClose bracket
 * all this by resetting both flags, the bar and IsPhoto, so the dialog can be used again.
 */
#include "world/camera/PhotoDialog.h"

#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/native/NativeModule.h"
#include "engine/core/Time.h"
#include "engine/render/FrameCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/TimeUtil.h"
#include "game/lands/LandHooks.h"
#include "world/camera/CameraController.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(PhotoDialog, "PhotoDialog");

namespace {

float LocalY(const engine::GameObject* object) { return object ? object->transform()->localPosition().y : 0; }

void SetLocalY(engine::GameObject* object, float y) {
    if (!object) return;
    engine::Vector3 p = object->transform()->localPosition();
    p.y = y;
    object->transform()->SetLocalPosition(p);
}

engine::Tweener SlideY(engine::GameObject* object, float y, float duration) {
    return engine::Tweens::LocalMoveY(object->transform(), y, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
}

}  // namespace

std::string PhotoDialog::PhotoName() { return StringFormat::Format("{0}.png", {TimeUtil::Timestamp()}); }

void PhotoDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("PhotoDialog.Show: no root dialog stack");
        return;
    }
    root->Cover({kTemplate});
}

void PhotoDialog::Serialize(engine::Fields& f) {
    f("flush", flush);
    f("bottom", bottom);
    f("photoBtn", photoBtn);
    f("saveBtn", saveBtn);
}

void PhotoDialog::Awake() {
    // The buttons' places in the layout: where their slides end.
    _photoBtnY = LocalY(photoBtn.get());
    _saveBtnY = LocalY(saveBtn.get());
}

void PhotoDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    // A pooled dialog may come back with its last state: start from rest every time.
    _isSave = false;
    _busy = false;
    if (photoBtn) {
        // A slide left over from the last showing would go on moving the button after it is put
        // back, so it is killed first.
        engine::Tweens::Kill(photoBtn->transform());
        SetLocalY(photoBtn.get(), _photoBtnY);
        photoBtn->SetActive(true);
    }
    if (saveBtn) saveBtn->SetActive(false);
    if (flush) flush->gameObject()->SetActive(false);
    if (engine::GameObject* bar = bottom.get()) {
        engine::Tweens::Kill(bar->transform());
        // The resting height is read on each show before the bar jumps to -1400. This relies on
        // OnUIClose having put the bar back; otherwise the hidden place would be taken for the
        // resting one.
        _originBottomY = LocalY(bar);
        SetLocalY(bar, HideBottomY);
        SlideY(bar, _originBottomY, 0.3f);
    }
    if (CameraController* camera = CameraController::Ins()) camera->SwitchMode();
    IsPhoto = true;
    EventManage::PhotoModeChange.Trigger();
    GameClient::StatEvent::PhotoDialog.Trigger(GameClient::StatParams{{"进入次数", int32_t(1)}});
}

void PhotoDialog::OnUIClose() {
    // However the dialog goes (its back button, the stack's back, a scene change), the world runs
    // again and the camera leaves its orbit.
    if (_isSave) engine::Time::SetTimeScale(1);
    _isSave = false;
    _busy = false;
    if (bottom) {
        engine::Tweens::Kill(bottom->transform());
        SetLocalY(bottom.get(), _originBottomY);
    }
    // CloseClick has already ended the orbit before its slide, so the check keeps the camera's
    // ease back to the start pose from being started a second time.
    if (CameraController* camera = CameraController::Ins(); camera && camera->CameraMode()) camera->SetCameraMode(false);
    IsPhoto = false;
    EventManage::PhotoModeChange.Trigger();
    UIBehaviour::OnUIClose();
}

// Any running slide is killed, then the button jumps to -400 and reaches restY in 0.2 s. restY is
// the height Awake read from the layout, not the button's present one, which may be halfway
// through a slide.
void PhotoDialog::SlideButtonIn(engine::GameObject* button, float restY) {
    if (!button) return;
    engine::Tweens::Kill(button->transform());
    SetLocalY(button, kButtonStartY);
    SlideY(button, restY, 0.2f);
}

void PhotoDialog::PhotoClick() {
    // Ignored while a picture is already frozen or a slide is running, so each picture freezes the
    // world once.
    if (_isSave || _busy) return;
    if (photoBtn) photoBtn->SetActive(false);
    if (engine::GameObject* save = saveBtn.get()) {
        save->SetActive(true);
        SlideButtonIn(save, _saveBtnY);
    }
    if (engine::Image* image = flush.get()) {
        image->gameObject()->SetActive(true);
        // The flash starts transparent, turns opaque within 0.1 s and is then hidden again, so it
        // does not stay over the frozen park. Its fade runs on unscaled time because the time
        // scale drops to 0 just below.
        engine::Color c = image->color();
        c.a = 0;
        image->SetColor(c);
        engine::Ref<engine::Image> ref(image);
        // The image may be gone when the fade ends, so the callback holds a Ref and checks it
        // instead of keeping the raw pointer.
        engine::UiTweens::Fade(image, 1, 0.1f).SetUpdate(true).OnComplete([ref] {
            engine::Image* done = ref.get();
            if (!done) return;
            engine::Color off = done->color();
            off.a = 0;
            done->SetColor(off);
            done->gameObject()->SetActive(false);
        });
    }
    engine::Time::SetTimeScale(0);
    _isSave = true;
    GameClient::StatEvent::PhotoDialog.Trigger(GameClient::StatParams{{"操作", std::string("拍照")}});
}

void PhotoDialog::SaveClick() {
    // One save per frozen picture: a second press while the bar slides takes no second picture.
    if (!_isSave || _busy) return;
    _busy = true;
    LandHooks::DailyTaskProgress("Photo");
    engine::Ref<PhotoDialog> self(this);
    // The slide may end after the dialog was destroyed or hidden, so the routine starts only on
    // one that is still there and active.
    auto capture = [self] {
        if (PhotoDialog* dialog = self.get(); dialog && dialog->gameObject()->activeInHierarchy())
            dialog->StartRoutine(dialog->CaptureAtFrameEnd(), "capture");
    };
    engine::GameObject* bar = bottom.get();
    // Without a bar there is nothing to move out of the picture, so the capture starts at once.
    if (!bar) {
        capture();
        return;
    }
    engine::Tweens::Kill(bar->transform());
    SlideY(bar, HideBottomY, 0.2f).OnComplete(capture);
}

engine::Routine PhotoDialog::CaptureAtFrameEnd() {
    // The bar reached its hidden place in this frame's tweens; the picture is taken once the frame
    // is complete, so it shows the park alone.
    co_await engine::EndOfFrame();
    // The time scale is still 0 here and stays so until SaveBack, so the picture shows the moment
    // the shutter froze.
    std::vector<uint8_t> png = engine::render::FrameCapture::CapturePng();
    const std::string name = PhotoName();
    GameClient::Client* client = GameClient::Client::Ins();
    if (client && client->Native) {
        // The image bytes are moved into the call, so png must not be read after it. The answer
        // only picks the tip: null gives the failure text.
        client->Native->SavePhoto(
            [](const Plume::Data::Json::JObjectPtr& answer) {
                CommonTip::Show(answer ? LocalizedUtil::T("UI_PHOTODIALOG_SAVECLICK") : std::string("save fail!!"));
            },
            name, std::move(png));
    } else {
        engine::Log::Error("PhotoDialog.SaveClick: no phone bridge, the photo is not saved");
        CommonTip::Show("save fail!!");
    }
    // The live view comes back whether or not the photo could be handed over, so a failed save
    // does not leave the world frozen.
    SaveBack();
    _busy = false;
    if (engine::GameObject* bar = bottom.get()) SlideY(bar, _originBottomY, 0.3f);
}

// Shared by the end of a capture and by CloseClick on a frozen picture. It leaves the bar alone:
// the capture slides it back itself, and in the other case it had not moved.
void PhotoDialog::SaveBack() {
    engine::Time::SetTimeScale(1);
    _isSave = false;
    if (saveBtn) saveBtn->SetActive(false);
    if (engine::GameObject* shutter = photoBtn.get()) {
        shutter->SetActive(true);
        SlideButtonIn(shutter, _photoBtnY);
    }
}

void PhotoDialog::CloseClick() {
    if (_busy) return;
    // On a frozen picture the first press only returns to the live view; the next one closes the
    // dialog.
    if (_isSave) {
        SaveBack();
        return;
    }
    // Holds off all three buttons while the bar slides out; OnUIClose clears it again.
    _busy = true;
    // Leaving always ends the orbit (a toggle would turn it on again if it was off).
    if (CameraController* camera = CameraController::Ins()) camera->SetCameraMode(false);
    engine::Ref<PhotoDialog> self(this);
    auto close = [self] {
        if (PhotoDialog* dialog = self.get()) dialog->Close();
    };
    engine::GameObject* bar = bottom.get();
    if (!bar) {
        close();
        return;
    }
    engine::Tweens::Kill(bar->transform());
    SlideY(bar, HideBottomY, 0.2f).OnComplete(close);
}

void PhotoDialog::Close() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // The top page's group is this dialog's; closing by group keeps a dialog opened over it.
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

// Maps the method names carried by the button events to their handlers; false reports a name this
// dialog does not handle.
bool PhotoDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "PhotoClick") PhotoClick();
    else if (method == "SaveClick") SaveClick();
    else if (method == "CloseClick") CloseClick();
    else return false;
    return true;
}

}  // namespace UI
