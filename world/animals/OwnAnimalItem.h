#pragma once
// A cell of the owned-animal list: icon, name (the kind's when none was given), level, likability
// bar, face and love buff, and a mark while the animal is out or its outing reward waits.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/ISimpleCellView.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class OwnAnimalItem : public engine::Behaviour, public ISimpleCellView, public IEventReceiver {
public:
    engine::Ref<engine::Image> animalIcon;
    engine::Ref<engine::Image> likabilityBar;
    engine::Ref<engine::Image> likabilityEmoji;
    engine::Ref<engine::Text> animalName;
    engine::Ref<engine::Text> buffDes;
    engine::Ref<engine::Text> animalLv;
    engine::Ref<engine::GameObject> playingObj;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void OnItemClick();
    const OwnAnimalPtr& record() const { return _cur_info; }

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    OwnAnimalPtr _cur_info;
};

}  // namespace UI
