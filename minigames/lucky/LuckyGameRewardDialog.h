/*
 * Declares a dialog that only displays a result: callers use the static Show, and the button event
 * reaches Back by name.
 */
#pragma once
// What a lucky spin won: the type's icon and the amount.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"

namespace UI {

class LuckyGameRewardDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/LuckyGameRewardDialog";
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amount;

    static void Show(ItemType itemType, BigInteger value);
    // Takes the type and then the value, the same order in which Show lists them for Overlay;
    // change both together.
    void OnUIShowArgs(ItemType itemType, BigInteger value);
    PLUMEUI_SHOW_ARGS(LuckyGameRewardDialog)
    void Back();

    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
