#pragma once
// The second replacement dialog: which kind the animal becomes (one entry per other owned kind).
// Only one is open at a time: the animal module holds its group while it exists.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/events/CallBack.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/ReplaceItemInfo.h"

namespace UI {

class ReplacementChooseNextDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ReplacementChooseNextDialog";

    engine::Ref<SimpleScroller> Scroller;
    OwnAnimalPtr cur_ownAnimalInfo;
    OwnAnimalPtr first_choose;
    OwnAnimalPtr second_choose;
    bool isInInteractive = false;
    std::vector<std::shared_ptr<ReplaceItemInfo>> replacement_list;

    static inline std::weak_ptr<PlumeUI::UIGroup> uiSelf;
    static void Show(const OwnAnimalPtr& record, bool isInInteractive);
    // Whether a next-kind dialog is open (then the board's replace and the first dialog's confirm
    // do nothing).
    static bool IsOpen();

    void OnUIShowArgs(OwnAnimalPtr record, bool inInteractive);
    PLUMEUI_SHOW_ARGS(ReplacementChooseNextDialog)
    void OnUIClose() override;
    void OnDestroy() override;
    void Choose(const std::shared_ptr<ReplaceItemInfo>& item);
    void OnReplaceBtnClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void Refill();
    bool listening_ = false;
    CallBack<std::shared_ptr<ReplaceItemInfo>> listener_;
};

}  // namespace UI
