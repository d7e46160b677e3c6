#pragma once
// The strip of the menu panel's three tab buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hud/TabBottomItem.h"
#include "game/hud/TabType.h"

namespace UI {

class TabBottom : public engine::Behaviour {
public:
    engine::Ref<TabBottomItem> animal;
    engine::Ref<TabBottomItem> land;
    engine::Ref<TabBottomItem> produce;

    // All three plain.
    void SetOrigin();
    // The items rise into place one after another, then `type` is highlighted.
    void SetCurrent(TabType type);
    // Highlights `type` at once; other values do nothing.
    void DoSetCurrent(TabType type);

    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
