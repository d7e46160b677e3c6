#pragma once
// One cell of the achievement list: its title and detail, the reward of the level to claim, the
// progress bar and the claim button (grey and deaf unless a level is complete).
#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/SimpleCellView.h"

namespace UI {

class AchievementInfo;

class AchievementItem : public SimpleCellView {
public:
    engine::Ref<engine::Text> titleDes;
    engine::Ref<engine::Text> detailDes;
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> btnBg;
    engine::Ref<engine::Transform> brushParent;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void RefreshInfo();
    void OnClick();

    AchievementInfo* info() const { return info_; }

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    AchievementInfo* info_ = nullptr;
    engine::Ref<engine::GameObject> brush_;
};

}  // namespace UI
