#pragma once
// The client module through which the game shows ads. The phone renders every ad; the module
// forwards the requests over the native bridge and keeps two rules of its own: the banner only once
// the tutorial is done, and ads placed over a UI rectangle go with that rectangle's place on the
// screen as fractions.
#include <memory>
#include <string>
#include <string_view>

#include "client/ads/VeskAdInfo.h"
#include "client/core/BaseModule.h"
#include "client/native/NativeDelegate.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace GameClient {

class VeskAds;

class AdsModule final : public BaseModule {
public:
    // Calls done first, then asks the phone to start its ads, so the later modules start first.
    void Init(std::function<void()> done) override;
    // TV builds make the house-ad client here and fetch one ad.
    void Ready() override;

    void ShowBanner(std::string_view placement);
    void HideBanner();
    void ShowInter(std::string_view placement, const NativeListener& start, const NativeListener& finish);
    bool IsVideoReady(std::string_view placement);
    void ShowVideo(std::string_view placement, const NativeListener& start, const NativeListener& finish);
    // Without a rectangle: logged, nothing shown.
    void ShowNative(const engine::RectTransform* rect, const engine::Camera* camera, std::string_view placement);
    void HideNative();
    void ShowFloat(const engine::RectTransform* rect, const engine::Camera* camera, std::string_view placement);
    void HideFloat();
    void ShowBox(const engine::RectTransform* rect, const engine::Camera* camera, std::string_view placement);
    void HideBox();
    void UpdateAdsConfig();

    // "left|top|width|height" of the rectangle, each a fraction of the screen, the top measured from
    // the screen's top. With a camera, through its screen point over the screen's size; without one, the
    // corners are divided by the UI's screen size.
    static std::string GetCornerInfo(const engine::RectTransform& rect, const engine::Camera* camera = nullptr);

    bool IsRemoveAds = false;

    // House ads (TV builds only). The ad at hand; null when none.
    VeskAdInfoPtr VeskAdInfo() const;
    bool IsVeskAdReady();
    // Opens the house-ad dialog, fetching an ad first when none is at hand or it was rewarded;
    // onReward(false) when that fetch fails. Outside TV builds nothing happens.
    void ShowVeskAd(std::function<void(bool)> onReward);
    // Fetches the next ad (TV builds).
    void CloseVeskAd();
    const std::shared_ptr<VeskAds>& veskAds() const { return veskAds_; }

private:
    bool TVMode() const;
    std::shared_ptr<VeskAds> veskAds_;
};

}  // namespace GameClient
