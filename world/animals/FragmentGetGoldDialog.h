#pragma once
// The gold fragment box: one golden key opens it; it gives fragments of three different magical
// animals (credited at once) and shows them one after the other, a tap for the next.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "world/animals/FragmentGetDialog.h"

namespace UI {

class FragmentGetGoldDialog : public FragmentDialogBase {
public:
    static constexpr const char* kTemplate = "UI/FragmentGetGoldDialog";
    static constexpr int kAnimals = 3;

    engine::Ref<engine::Text> leftText;
    // Drawn animal id -> count, in drawing order; entries leave as they are shown.
    std::vector<std::pair<int32_t, int32_t>> thisTimeAnimal;
    std::map<int32_t, int32_t> thisTimeOldAnimalHave;
    int num_this_time = kAnimals;

    static void Show();
    // The counts of a draw value: 10 (3, 3, 4) below 0.1, 7 (3, 3, 1) below 0.3, else 5 (1, 2, 2).
    static std::vector<int32_t> Counts(float draw);

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    // A tap on the screen: the next card, or after the last the summary.
    void OnScreenClick();
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void ShowNext(bool first);
    engine::Routine CardRoutine(bool first, int32_t animalId, int32_t gift);
    std::vector<std::pair<int32_t, int32_t>> drawn_;
};

}  // namespace UI
