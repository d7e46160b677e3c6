#pragma once
// A land's section in the main board's animal tab. So far it shows the land and its payout; the
// animals on sale join it with the animals.
#include <cstdint>

#include "client/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/lands/ILandItem.h"

namespace UI {

class AnimalLandItem : public ILandItem {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> earningText;

    void SetInfo(LandInfo* info) override;
    void RefreshInfo() override;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    LandInfo* _info = nullptr;
    GameClient::Delegate<int32_t> peopleListener_;
};

}  // namespace UI
