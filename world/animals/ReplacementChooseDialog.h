/*
 * Keeps the dialog's state between show and close: the items listed, the record picked from them,
 * and the subscription that reports a pick. The id given to Show arrives in OnUIShowArgs, which
 * must run before Choose has items to match.
 */
#pragma once
// The first replacement dialog: which owned animal of a kind to give up.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/events/CallBack.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/ReplaceItemInfo.h"

namespace UI {

class ReplacementChooseDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ReplacementChooseDialog";

    engine::Ref<SimpleScroller> Scroller;
    engine::Ref<engine::GameObject> ConfirmBtn;
    engine::Ref<engine::GameObject> ReplacementBtn;
    // Null until an item is picked; confirming only shows a tip while it is.
    OwnAnimalPtr first_choose;
    int cur_animal_id = 0;
    std::vector<std::shared_ptr<ReplaceItemInfo>> replacement_list;

    static void Show(int animalId);

    void OnUIShowArgs(int animalId);
    PLUMEUI_SHOW_ARGS(ReplacementChooseDialog)
    void OnUIClose() override;
    void Choose(const std::shared_ptr<ReplaceItemInfo>& item);
    void OnConfirmBtnClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void Refill();
    bool listening_ = false;
    // Kept as a member so that OnUIClose removes the same callback that was added.
    CallBack<std::shared_ptr<ReplaceItemInfo>> listener_;
};

}  // namespace UI
