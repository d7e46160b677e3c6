#pragma once
// One magical animal's cell: icon, name, level, fragments against the level's end, and its buff.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/ISimpleCellView.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/MagicalAnimalInfo.h"

namespace UI {

class MagicalAnimalItem : public engine::Behaviour, public ISimpleCellView, public IEventReceiver {
public:
    static constexpr int kUnlockCount = 10;

    engine::Ref<engine::Image> animalIcon;
    engine::Ref<engine::Image> fragmentBarFill;
    engine::Ref<engine::Text> animalName;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Text> buffDes;
    engine::Ref<engine::Text> fragmentProText;
    engine::Ref<engine::Text> BuffValueText;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    // Opens the unlock pop-up for a locked animal with at least 10 fragments.
    void OnItemClick();
    const MagicalAnimalInfo& info() const { return _cur_info; }

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    MagicalAnimalInfo _cur_info;
};

}  // namespace UI
