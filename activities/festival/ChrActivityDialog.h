#pragma once
// The festival's exchange: four rows of successive offers of love, coins, love and diamonds, priced
// in candy, with the candy held. The rows panel (ChrBoardSet) refreshes after every purchase.
#include <string>
#include <vector>

#include "activities/keep/KeepListeners.h"
#include "activities/keep/KeepPages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class ChrActivityDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ChrActivityDialog";
    static void Show();
    // Some row can be bought now; false before the festival's data exists.
    static bool CanExchange();

    engine::Ref<engine::Text> candyCount;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnEnable() override;
    void OnDisable() override { listeners_.Clear(); }
    void OnExchangeButtonClick(int32_t index);
    void Back();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void WriteCandy();
    KeepListeners listeners_;
};

// The festival's rows, priced in candy.
class ChrBoardSet : public ExchangeRowsPage {
public:
    void Init() override;
};

}  // namespace UI
