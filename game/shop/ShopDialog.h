#pragma once
// The shop dialog: the video goods, the time left of the day, and the bonus that six watched videos
// pay. It refreshes its video tiles every second while it exists.
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class GoodItemAD;

class ShopDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/ShopDialog";
    static constexpr int32_t MaxWatchCount = 6;

    engine::Ref<engine::Text> countDown;
    std::vector<engine::Ref<GoodItemAD>> goodItemADs;
    engine::Ref<engine::Text> extraRewardText;
    engine::Ref<engine::Text> watchCountText;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Button> receiveBtnBg;
    engine::Color _originBtnColor{1, 1, 1, 1};

    static void Show();

    void SetProgress();
    void AdExtraClick();
    void WatchAD(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    void Awake() override;
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine CountDown();
    GameClient::EventListener watchAd_;
};

}  // namespace UI
