#pragma once
// The grid of every owned animal (busy ones first); a cell opens the animal's interaction board.
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class OwnAnimalsDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/OwnAnimalsDialog";

    engine::Ref<SimpleScroller> grid;
    std::vector<OwnAnimalPtr> _ownAnimal;

    static void Show();

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
