/*
 * Opens the gold box: takes a key, draws different animals, credits their fragments and then shows
 * one card per animal. OnUIShow does the drawing and crediting in one go and queues the cards in
 * thisTimeAnimal. ShowNext takes one from the queue for each CardRoutine, and OnScreenClick moves
 * on between cards. When the queue is empty, a tap calls the base class's Skip, which leads to the
 * summaries.
 */
#include "world/animals/FragmentGetGoldDialog.h"

#include <algorithm>
#include <random>
#include <set>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/Utils.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FragmentGetGoldDialog, "FragmentGetGoldDialog");

void FragmentGetGoldDialog::Show() {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate});
}

void FragmentGetGoldDialog::Serialize(engine::Fields& f) {
    FragmentDialogBase::Serialize(f);
    f("leftText", leftText);
}

bool FragmentGetGoldDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "OnScreenClick") {
        OnScreenClick();
        return true;
    }
    // Names not handled here go to the base class, which knows Skip and OnConfirmClick.
    return FragmentDialogBase::OnEventDelegate(method, parameters);
}

// With an even draw from 0 to 1 the rows come up in 10, 20 and 70 percent of cases, so a box gives
// 5.9 fragments on average: 1 + 1.4 + 3.5.
std::vector<int32_t> FragmentGetGoldDialog::Counts(float draw) {
    if (draw < 0.1f) return {3, 3, 4};
    if (draw < 0.3f) return {3, 3, 1};
    return {1, 2, 2};
}

void FragmentGetGoldDialog::OnUIShow(const PlumeUI::UIArgs&) {
    PrepareBox();
    if (leftText) leftText->gameObject()->SetActive(false);
    DataStorage* storage = DataStorage::Ins();
    if (storage && storage->GoldenKey() > 0) storage->SetGoldenKey(storage->GoldenKey() - 1);
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals) return;
    const std::vector<int32_t> counts = Counts(std::uniform_real_distribution<float>(0.0f, 1.0f)(Utils::Random()));
    // Three different animals; with fewer magical animals, as many as there are (never a loop).
    const size_t want = std::min<size_t>(counts.size(), animals->magical_ani_data.size());
    std::set<int32_t> taken;
    // A repeated id is thrown away and drawn again, so GetOneMagicAnimalRandom must be able to
    // return at least `want` different ids for the loop to end.
    while (drawn_.size() < want) {
        const int32_t id = animals->GetOneMagicAnimalRandom();
        if (!taken.insert(id).second) continue;
        // The size before the insertion picks the count: a draw of 0.2 gives the third animal 1.
        // With two animals the third count goes unused.
        drawn_.emplace_back(id, counts[drawn_.size()]);
    }
    for (const auto& [id, gift] : drawn_) {
        // Saved before crediting, because CardRoutine runs later and by then the stored count
        // already includes the gift.
        const int32_t before = animals->GetCurMagicAnimalFragment(id);
        thisTimeOldAnimalHave[id] = before;
        animals->AddMagicalAnimalFragment(id, gift);
        AddSummary(id, gift, StateNote(animals->GetCurMagicAnimIsUnlock(id), before, gift));
        // The State child shows when the animal now has ten or more fragments, as with 7 and a
        // gift of 3.
        if (!summaries_.empty() && summaries_.back())
            if (engine::Transform* state = summaries_.back()->transform()->Find("State"))
                state->gameObject()->SetActive(animals->GetCurMagicAnimalFragment(id) >= 10);
    }
    thisTimeAnimal = drawn_;
    num_this_time = static_cast<int>(drawn_.size());
    ShowNext(true);
}

void FragmentGetGoldDialog::ShowNext(bool first) {
    if (thisTimeAnimal.empty()) return;
    // The pair is copied, not referenced, as the erase below removes the entry it came from.
    const auto [id, gift] = thisTimeAnimal.front();
    thisTimeAnimal.erase(thisTimeAnimal.begin());
    StartRoutine(CardRoutine(first, id, gift), "card");
}

engine::Routine FragmentGetGoldDialog::CardRoutine(bool first, int32_t animalId, int32_t gift) {
    // While this is set OnScreenClick does nothing, so a tap cannot start a second card over a
    // running one.
    is_do_anim = true;
    if (levelText) levelText->gameObject()->SetActive(false);
    if (card) card->gameObject()->SetActive(false);
    SetCard(animalId, gift);
    co_await FlyCard(first ? 2.0 : 0.25);
    // Lowered once the card has landed, so the text gives the cards still to come: with three
    // animals x2, x1, x0.
    num_this_time = std::max(0, num_this_time - 1);
    if (leftText) {
        leftText->SetText("x" + std::to_string(num_this_time));
        leftText->gameObject()->SetActive(true);
    }
    ModAnimals* animals = ModAnimals::Ins();
    const int32_t before = thisTimeOldAnimalHave[animalId];
    co_await Bar(animalId, before, animals ? animals->GetCurMagicAnimalFragment(animalId) : before + gift, gift);
    is_do_anim = false;
}

// A tap counts when no card is playing and no skip has begun.
void FragmentGetGoldDialog::OnScreenClick() {
    if (is_do_skip || is_do_anim) return;
    if (!thisTimeAnimal.empty()) ShowNext(false);
    else Skip();
}

}  // namespace UI
