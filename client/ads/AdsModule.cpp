/*
 * Passes ad requests to the native module, which is looked up afresh on each call, so a request
 * without a client or native module ends quietly. Ads placed over a rectangle first turn it into a
 * place string with GetCornerInfo. The house-ad part works only in TV mode and keeps one shared
 * VeskAds: Ready makes it and starts the first fetch, ShowVeskAd opens the dialog on its ad, and
 * CloseVeskAd, called by the dialog as it closes, fetches the next one.
 */
#include "client/ads/AdsModule.h"

#include "client/account/ServiceTips.h"
#include "client/ads/VeskAdDialog.h"
#include "client/ads/VeskAds.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/core/ClientHooks.h"
#include "client/native/NativeModule.h"
#include "engine/core/Screen.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "foundation/localization/StringFormat.h"
#include "json/JToken.h"

namespace GameClient {

namespace {

NativeModule* Native() {
    Client* client = Client::Ins();
    return client ? client->Native.get() : nullptr;
}

}  // namespace

void AdsModule::Init(std::function<void()> done) {
    done();
    if (NativeModule* native = Native()) native->InitAds();
}

void AdsModule::ShowBanner(std::string_view placement) {
    if (!ClientHooks::GuideDone()) return;
    if (NativeModule* native = Native()) native->ShowBannerAds(placement);
}

void AdsModule::HideBanner() {
    // Gated like ShowBanner: before the tutorial is done this module has asked for no banner, so
    // there is none to take down.
    if (!ClientHooks::GuideDone()) return;
    if (NativeModule* native = Native()) native->HideBannerAds();
}

// With no native module neither listener is called, so a caller must not wait on finish alone.
void AdsModule::ShowInter(std::string_view placement, const NativeListener& start, const NativeListener& finish) {
    if (NativeModule* native = Native()) native->ShowInterAds(placement, start, finish);
}

bool AdsModule::IsVideoReady(std::string_view placement) {
    NativeModule* native = Native();
    return native && native->IsVideoAdsReady(placement);
}

void AdsModule::ShowVideo(std::string_view placement, const NativeListener& start, const NativeListener& finish) {
    if (NativeModule* native = Native()) native->ShowVideoAds(placement, start, finish);
}

void AdsModule::ShowNative(const engine::RectTransform* rect, const engine::Camera* camera, std::string_view placement) {
    if (!rect) {
        engine::Log::Error("[AdModule]:ShowNative Rect is NULL");
        return;
    }
    // The place is worked out once, at this call; the string does not follow a rectangle that
    // moves later.
    if (NativeModule* native = Native()) native->ShowNativeAds(placement, GetCornerInfo(*rect, camera));
}

void AdsModule::HideNative() {
    if (NativeModule* native = Native()) native->HideNativeAds();
}

void AdsModule::ShowFloat(const engine::RectTransform* rect, const engine::Camera* camera, std::string_view placement) {
    if (!rect) {
        engine::Log::Error("[AdModule]:ShowFloat Rect is NULL");
        return;
    }
    if (NativeModule* native = Native()) native->ShowFloatAds(placement, GetCornerInfo(*rect, camera));
}

void AdsModule::HideFloat() {
    if (NativeModule* native = Native()) native->HideFloatAds();
}

void AdsModule::ShowBox(const engine::RectTransform* rect, const engine::Camera* camera, std::string_view placement) {
    if (!rect) {
        engine::Log::Error("[AdModule]:ShowBox Rect is NULL");
        return;
    }
    if (NativeModule* native = Native()) native->ShowBoxAds(placement, GetCornerInfo(*rect, camera));
}

void AdsModule::HideBox() {
    if (NativeModule* native = Native()) native->HideBoxAds();
}

// Setting IsRemoveAds sends nothing by itself; this call carries the flag's present value over the
// bridge.
void AdsModule::UpdateAdsConfig() {
    auto info = Plume::Data::Json::JObject::New();
    info->Set("IsRemoveAds", Plume::Data::Json::JToken::Create(IsRemoveAds));
    if (NativeModule* native = Native()) native->UpdateAdsConfig(info);
}

std::string AdsModule::GetCornerInfo(const engine::RectTransform& rect, const engine::Camera* camera) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Two opposite corners are enough to give both the place and the size.
    const engine::Vector3& tl = corners[1];
    const engine::Vector3& br = corners[3];
    const engine::Vector2 screen = engine::Canvas::screenSize();
    auto fraction = [&](const engine::Vector3& p) {
        if (camera) {
            const engine::Vector3 s = camera->WorldToScreenPoint(p);
            return engine::Vector2{s.x / static_cast<float>(engine::Screen::width()),
                                   s.y / static_cast<float>(engine::Screen::height())};
        }
        return engine::Vector2{p.x / screen.x, p.y / screen.y};
    };
    const engine::Vector2 a = fraction(tl), b = fraction(br);
    // Screen y grows upwards here, so the top is 1 - a.y and the height a.y - b.y. On a 1000 by
    // 400 screen, corners (250, 300) and (750, 200) become (0.25, 0.75) and (0.75, 0.5), which
    // gives 0.25|0.25|0.5|0.25.
    return Plume::Localization::StringFormat::Format("{0}|{1}|{2}|{3}", {a.x, 1 - a.y, b.x - a.x, a.y - b.y});
}

bool AdsModule::TVMode() const {
    Client* client = Client::Ins();
    return client && client->Config && client->Config->TVMode;
}

void AdsModule::Ready() {
    if (!TVMode()) return;
    veskAds_ = std::make_shared<VeskAds>();
    veskAds_->Init();
}

VeskAdInfoPtr AdsModule::VeskAdInfo() const { return veskAds_ ? veskAds_->AdInfo : nullptr; }

// Tests the client and the hide window, not whether an ad is at hand: ShowVeskAd fetches a missing
// one itself.
bool AdsModule::IsVeskAdReady() { return veskAds_ && veskAds_->IsShow(); }

void AdsModule::ShowVeskAd(std::function<void(bool)> onReward) {
    if (!TVMode()) return;
    if (!veskAds_) veskAds_ = std::make_shared<VeskAds>();
    if (VeskAdInfoPtr ad = veskAds_->AdInfo; ad && !ad->IsRewarded) {
        UI::VeskAdDialog::Show(std::move(onReward));
        return;
    }
    ServiceTips::ShowWait();
    // GetAd stores the new ad in AdInfo before it reports success, so the dialog opened from this
    // callback finds it there.
    veskAds_->GetAd([onReward = std::move(onReward)](bool ok, const VeskAdInfoPtr&, const std::string& error) {
        ServiceTips::HideWait();
        if (ok) {
            UI::VeskAdDialog::Show(onReward);
            return;
        }
        ServiceTips::Toast(error);
        if (onReward) onReward(false);
    });
}

void AdsModule::CloseVeskAd() {
    if (!TVMode()) return;
    if (!veskAds_) veskAds_ = std::make_shared<VeskAds>();
    veskAds_->GetAd(nullptr);
}

}  // namespace GameClient
