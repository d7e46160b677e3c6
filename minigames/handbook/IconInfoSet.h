#pragma once
// A handbook grid cell: the entry's picture (a question mark until first collected), its name and
// frame colour, and its red point while new; a collected entry opens its detail, and the first
// opening of a new one pays one diamond.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/SimpleCellView.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/TuJianConfig.h"

namespace UI {

class IconInfoSet : public SimpleCellView, public ::IEventReceiver {
public:
    engine::Ref<engine::Image> top;     // child 0
    engine::Ref<engine::Image> buttom;  // child 0 of top
    engine::Ref<engine::Image> photo;   // child 1
    TuJianDataPtr data;
    engine::Ref<engine::Text> objName;  // child 0 of buttom
    engine::Ref<engine::GameObject> redPoint;

    void Set(const TuJianDataPtr& entry);
    void UpdateCell(engine::RecyclingCell* holder, const std::any& item) override;
    void OnButtonClick();

    void Awake() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
