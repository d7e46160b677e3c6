#pragma once
// A cell of the replacement lists: an owned animal (first list) or a kind to become (second list,
// while the next-kind dialog is open: the kind's name, an empty bar and the level-0 face).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/ISimpleCellView.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/ReplaceItemInfo.h"

namespace UI {

class OwnAnimalChooseItem : public engine::Behaviour, public ISimpleCellView, public IEventReceiver {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> chooseFrame;
    engine::Ref<engine::Image> likability_face;
    engine::Ref<engine::Image> likability_bar;
    engine::Ref<engine::Text> animalName;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    // Tells the open replacement dialog which entry was chosen.
    void OnClick();
    const std::shared_ptr<ReplaceItemInfo>& info() const { return _cur_info; }

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    std::shared_ptr<ReplaceItemInfo> _cur_info;
};

}  // namespace UI
