#pragma once
// The house ad, full screen over "UI/AlphaBGBlock": its picture, a QR code of its link, the text of
// its kind and a reward button; the back button appears after 3 s. A reward answer that comes after
// the dialog closed closes nothing, and reaches the opener only when the reward was granted.
#include <cstdint>
#include <functional>

#include "client/ads/VeskAdInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class VeskAdDialog : public PlumeUI::UIBehaviour {
public:
    using RewardCallback = std::function<void(bool)>;
    static constexpr const char* kTemplate = "UI/VeskAdDialog";
    static constexpr const char* kBackground = "UI/AlphaBGBlock";
    static constexpr double kBackDelay = 3.0;

    // Only while the ads module holds an ad.
    static void Show(RewardCallback onReward);

    engine::Ref<engine::RawImage> img;
    engine::Ref<engine::RawImage> QRCode;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::GameObject> goInstall;
    engine::Ref<engine::GameObject> goView;

    GameClient::VeskAdInfoPtr info;
    RewardCallback onReward;

    void OnUIShowArgs(const RewardCallback& onReward);
    PLUMEUI_SHOW_ARGS(VeskAdDialog)
    void OnUIClose() override;

    void GetReward();
    void OnCloseClick();
    void ShowBackBtn();

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine ShowBackLater();
    void CloseSelf();

    bool open_ = false;
    bool requesting_ = false;
    uint64_t showing_ = 0;
};

}  // namespace UI
