#pragma once
// The client module through which the game shows ads. The phone renders every ad; the module
// forwards the requests over the native bridge and keeps two rules of its own: the banner only once
// the tutorial is done, and ads placed over a UI rectangle go with that rectangle's place on the
// screen as fractions.
#include <memory>
#include <string>
#include <string_view>

#include "client/core/BaseModule.h"
#include "client/native/NativeDelegate.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace GameClient {

class AdsModule final : public BaseModule {
public:
    // Calls done first, then asks the phone to start its ads, so the later modules start first.
    void Init(std::function<void()> done) override;
    // The house-ad client of TV builds is not part of this game yet.
    void Ready() override {}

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
};

}  // namespace GameClient
