#pragma once
// One cell of the technology grid: what the technology does, its level and gain, and the button
// that buys the next level with its price.
#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/lists/SimpleCellView.h"
#include "game/data/GameEvent.h"

namespace UI {

class ProduceInfo;

class ProduceItem : public SimpleCellView {
public:
    // Raised after every bought level, with the cell that bought it.
    static inline GameEvent<ProduceItem*> RefreshBtn;

    // Template parts.
    engine::Ref<engine::Text> desText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> gainText;
    engine::Ref<engine::GameObject> upBtn;
    engine::Ref<engine::Image> upBtnBg;
    engine::Ref<engine::Image> costIcon;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> maxMark;
    engine::Ref<engine::Transform> brushAnchor;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void RefreshInfo();
    void OnClick();
    void BtnRefresh(ProduceItem* item);

    ProduceInfo* info() const { return info_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    ProduceInfo* info_ = nullptr;
    engine::Ref<engine::GameObject> brush_;
    GameEvent<ProduceItem*>::Listener listener_;
};

}  // namespace UI
