#pragma once
// The dialogs that hand out magical fragments. The single-animal dialog opens from the silver box
// (one fragment of a random magical animal) or for a fragment reward (given animal and count); the
// gold dialog, for one golden key, gives fragments of three different magical animals and shows them
// one after the other. Both credit the fragments as they open; the cards and bars only show them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

enum class FDialogType : int { Sign = 0, Silver = 1, Gold = 2 };

// What the two dialogs share: the card flying out of the box, the bar counting up to the new count
// with its level, the summary cards and the shrink into them.
class FragmentDialogBase : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    engine::Ref<engine::GameObject> box;           // children "Close" and "Open"
    engine::Ref<engine::GameObject> skipBtn;
    engine::Ref<engine::GameObject> confirmBtn;
    engine::Ref<engine::Transform> card;            // the flying card: first child stays shown
    engine::Ref<engine::Image> cardIcon;
    engine::Ref<engine::Text> cardName;
    engine::Ref<engine::Text> cardCount;
    engine::Ref<engine::Text> barText;
    engine::Ref<engine::Image> barFill;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> stateText;
    engine::Ref<engine::Transform> summaryArea;

    // The note of a card: with b the count before and g the gift.
    static std::string StateNote(bool unlocked, int32_t before, int32_t gift);
    // The right end of the level row that holds a count.
    static int32_t RightOf(int32_t count);

    void Skip();
    void OnConfirmClick();
    bool skipped() const { return is_do_skip; }
    const std::vector<engine::Ref<engine::GameObject>>& summaries() const { return summaries_; }

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

protected:
    void PrepareBox();
    void AddSummary(int32_t animalId, int32_t gift, const std::string& note);
    void SetCard(int32_t animalId, int32_t gift);
    engine::Routine FlyCard(double wait);
    engine::Routine Bar(int32_t animalId, int32_t before, int32_t after, int32_t gift);
    engine::Routine Shrink();
    void ShowCardChildren(bool all);

    engine::Vector3 cardPlace_;
    bool is_do_anim = false;
    bool is_do_skip = false;
    std::vector<engine::Ref<engine::GameObject>> summaries_;
};

class FragmentGetDialog : public FragmentDialogBase {
public:
    static constexpr const char* kTemplate = "UI/FragmentGetDialog";

    engine::Ref<engine::GameObject> popupBg;
    engine::Ref<engine::GameObject> boxBg;
    FDialogType type = FDialogType::Sign;
    int32_t giveNum = 0;
    int32_t animal_id = 0;

    static void Show(FDialogType type, int giveNum, int animal_id);

    void OnUIShowArgs(FDialogType type, int giveNum, int animalId);
    PLUMEUI_SHOW_ARGS(FragmentGetDialog)
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine CardRoutine(double wait, int32_t before);
};

}  // namespace UI
