/*
 * Credits magical fragments to the player and plays the card show for them. In the single-animal
 * dialog, OnUIShowArgs settles animal and count, notes the old count, credits the gift and starts
 * the card routine: the card flies out, then the bar counts from the old count to the new. The
 * base class holds the steps shared with the gold dialog. PrepareBox must run before FlyCard, as
 * it stores the card's resting place. Skip stops the card routine and shrinks the box to uncover
 * the summaries and the confirm button.
 */
#include "world/animals/FragmentGetDialog.h"

#include <algorithm>
#include <any>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/UIMod.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/IconFrame.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(FragmentGetDialog, "FragmentGetDialog");

namespace {
// Fragments at which a locked animal gets its note; also the right end of the bar when there is no
// GlobalData.
constexpr int32_t kUnlockCount = 10;
}

// --- shared ---

void FragmentDialogBase::Serialize(engine::Fields& f) {
    f("box", box);
    f("skipBtn", skipBtn);
    f("confirmBtn", confirmBtn);
    f("card", card);
    f("cardIcon", cardIcon);
    f("cardName", cardName);
    f("cardCount", cardCount);
    f("barText", barText);
    f("barFill", barFill);
    f("levelText", levelText);
    f("stateText", stateText);
    f("summaryArea", summaryArea);
}

bool FragmentDialogBase::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Skip") Skip();
    else if (method == "OnConfirmClick") OnConfirmClick();
    else return false;
    return true;
}

int32_t FragmentDialogBase::RightOf(int32_t count) {
    const GlobalData* global = GlobalData::Ins();
    return global ? global->GetCurFragmentBuff(count).right : kUnlockCount;
}

// Compares the count after the gift with a limit. A locked animal with 8 fragments and a gift of 3
// reaches 11, past 10, and gets the second text. An unlocked one is measured against the end of
// the row that held the old count, so the note marks the gift that fills that row. The sum is
// 64-bit so that it cannot overflow, and an empty result means no note.
std::string FragmentDialogBase::StateNote(bool unlocked, int32_t before, int32_t gift) {
    const int64_t after = static_cast<int64_t>(before) + gift;
    if (unlocked && after >= RightOf(before)) return LocalizedUtil::T("FRAGMENTGETDIALOG_DOPROANIM_1");
    if (!unlocked && after >= kUnlockCount) return LocalizedUtil::T("FRAGMENTGETDIALOG_DOPROANIM");
    return {};
}

void FragmentDialogBase::PrepareBox() {
    if (box) {
        if (engine::Transform* shut = box->transform()->Find("Close")) shut->gameObject()->SetActive(true);
        if (engine::Transform* open = box->transform()->Find("Open")) open->gameObject()->SetActive(false);
    }
    if (card) {
        // Read before the card is moved, because FlyCard starts it at the box and needs this place
        // as its goal.
        cardPlace_ = card->localPosition();
        card->gameObject()->SetActive(false);
    }
    if (stateText) stateText->gameObject()->SetActive(false);
    if (levelText) levelText->gameObject()->SetActive(false);
}

// The summary card is made hidden and waits in summaries_ until Shrink shows it. A template that
// fails to load is logged and costs just this card, so the caller goes on with the reward.
void FragmentDialogBase::AddSummary(int32_t animalId, int32_t gift, const std::string& note) {
    if (!summaryArea) return;
    try {
        auto tpl = PlumeUI::UIMod<>::LoadTemplate(IconFrame::kTemplate);
        engine::GameObject* made = engine::Instantiate(tpl, summaryArea.get());
        if (!made) return;
        if (auto* frame = made->GetComponent<IconFrame>())
            frame->SetIconInfo(GameData::GetAnimalIcon(animalId), "x" + std::to_string(gift), note);
        made->SetActive(false);
        summaries_.emplace_back(made);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FragmentGetDialog] ") + e.what());
    }
}

void FragmentDialogBase::SetCard(int32_t animalId, int32_t gift) {
    if (cardName) cardName->SetText(AnimalInfo::GetName(animalId));
    if (cardCount) cardCount->SetText("x" + std::to_string(gift));
    if (cardIcon) cardIcon->SetSprite(GameData::GetAnimalIcon(animalId));
}

void FragmentDialogBase::ShowCardChildren(bool all) {
    if (!card) return;
    // Starts at 1 because child 0 stays visible during the flight; the remaining children appear
    // on landing.
    for (size_t i = 1; i < card->childCount(); ++i) card->GetChild(i)->gameObject()->SetActive(all);
}

engine::Routine FragmentDialogBase::FlyCard(double wait) {
    co_await engine::Wait(wait);
    if (!card) co_return;
    // Without a box the card starts at its own place and simply appears there.
    const engine::Vector3 from = box ? box->transform()->localPosition() : cardPlace_;
    card->SetLocalPosition(from);
    card->gameObject()->SetActive(true);
    ShowCardChildren(false);
    if (cardIcon) {
        // The icon starts turned away and swings to the front over the same half second as the
        // loop below.
        cardIcon->transform()->SetLocalEulerAngles({0, 180, 0});
        engine::Tweens::LocalRotate(cardIcon->transform(), {0, 0, 0}, 0.5f);
    }
    float elapsed = 0;
    while (elapsed < 0.5f) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // The factor is twice the elapsed time, so the card arrives after 0.25 s and rests while
        // the icon finishes turning.
        card->SetLocalPosition(engine::Vector3::Lerp(from, cardPlace_, std::min(1.0f, 2 * elapsed)));
    }
    card->SetLocalPosition(cardPlace_);
    ShowCardChildren(true);
}

// Counts up one fragment at a time. From 8 to 11 it shows 8 for half a second, then 9, 10 and 11
// for 0.05 s each, 0.65 s in all. The level and the note follow after the last step.
engine::Routine FragmentDialogBase::Bar(int32_t animalId, int32_t before, int32_t after, int32_t gift) {
    if (levelText) levelText->gameObject()->SetActive(false);
    auto show = [this](int32_t n) {
        // Looked up again for each number, so the bar changes its scale when the count moves into
        // another level row. A right end of zero or less gives a full bar, not a division by zero.
        const int32_t right = RightOf(n);
        if (barText) barText->SetText(std::to_string(n) + "/" + std::to_string(right));
        if (barFill) barFill->SetFillAmount(right > 0 ? std::min(1.0f, static_cast<float>(n) / static_cast<float>(right)) : 1.0f);
    };
    show(before);
    co_await engine::Wait(0.5);
    for (int32_t n = before + 1; n <= after; ++n) {
        show(n);
        co_await engine::Wait(0.05);
    }
    const GlobalData* global = GlobalData::Ins();
    if (levelText) {
        levelText->SetText("LV." + std::to_string(global ? global->GetCurFragmentBuff(after).Lv : 1));
        levelText->gameObject()->SetActive(true);
    }
    ModAnimals* animals = ModAnimals::Ins();
    // The note is worked out from the count before the gift, not from the new total, since the row
    // that was being filled is the one that matters.
    const std::string note = StateNote(animals && animals->GetCurMagicAnimIsUnlock(animalId), before, gift);
    if (stateText) {
        stateText->gameObject()->SetActive(false);
        if (!note.empty()) {
            stateText->SetText(note);
            stateText->gameObject()->SetActive(true);
        }
    }
}

// Scales box and skip button down in step, at half size after 0.25 s, and then swaps the flying
// card for the summaries and the confirm button.
engine::Routine FragmentDialogBase::Shrink() {
    float elapsed = 0;
    while (elapsed < 0.5f) {
        const float k = std::max(0.0f, 1.0f - elapsed / 0.5f);
        if (box) box->transform()->SetLocalScale({k, k, k});
        if (skipBtn) skipBtn->transform()->SetLocalScale({k, k, k});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (skipBtn) skipBtn->SetActive(false);
    if (card) card->gameObject()->SetActive(false);
    for (const auto& summary : summaries_)
        if (summary) summary->SetActive(true);
    if (confirmBtn) {
        confirmBtn->SetActive(true);
        // Loops without end, so the confirm button keeps pulsing until the dialog goes.
        engine::Tweens::Scale(confirmBtn->transform(), 1.1f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void FragmentDialogBase::Skip() {
    // The flag lets the shrink start once; a second tap would otherwise restart it from full size.
    if (is_do_skip) return;
    if (box && box->transform()->localScale().x < 0.1f) return;
    is_do_skip = true;
    // The card routine has to stop first, or it would go on moving and showing the card while the
    // box shrinks. Cutting it short loses no fragments, as they were credited on opening.
    StopRoutine("card");
    StartRoutine(Shrink(), "shrink");
}

void FragmentDialogBase::OnConfirmClick() {
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

// --- the single-animal dialog ---

void FragmentGetDialog::Show(FDialogType type, int giveNum, int animal_id) {
    if (ModMenu* root = ModMenu::Ins()) {
        // The values go in the order of the OnUIShowArgs parameters: type, count, animal.
        root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(type), std::any(giveNum), std::any(animal_id)});
        return;
    }
    // No dialogs to show it (the boot scene): the reward is still the player's.
    if (type == FDialogType::Sign) {
        engine::Log::Info("[FragmentGetDialog] " + std::to_string(giveNum) + " fragments of animal " + std::to_string(animal_id) +
                          " credited without the dialog");
        if (ModAnimals* animals = ModAnimals::Ins()) animals->AddMagicalAnimalFragment(animal_id, giveNum);
    }
}

void FragmentGetDialog::Serialize(engine::Fields& f) {
    FragmentDialogBase::Serialize(f);
    f("popupBg", popupBg);
    f("boxBg", boxBg);
}

void FragmentGetDialog::OnUIShowArgs(FDialogType t, int give, int animalId) {
    type = t;
    const bool sign = type == FDialogType::Sign;
    if (popupBg) popupBg->SetActive(sign);
    if (boxBg) boxBg->SetActive(!sign);
    // Has to come before PrepareBox, which stores this position as the end of the flight.
    if (sign && card) card->SetLocalPosition({card->localPosition().x, 200, card->localPosition().z});
    PrepareBox();
    ModAnimals* animals = ModAnimals::Ins();
    if (type == FDialogType::Silver) {
        // The silver box ignores the count and animal passed in and settles its own, which is why
        // its callers can pass zeros.
        giveNum = 1;
        animal_id = animals ? animals->GetOneMagicAnimalRandom() : 0;
    } else {
        giveNum = give;
        animal_id = animalId;
    }
    // Read before the gift is credited: the bar starts from this number, and StateNote adds the
    // gift to it.
    const int32_t before = animals ? animals->GetCurMagicAnimalFragment(animal_id) : 0;
    const bool unlocked = animals && animals->GetCurMagicAnimIsUnlock(animal_id);
    if (type == FDialogType::Silver) AddSummary(animal_id, giveNum, StateNote(unlocked, before, giveNum));
    SetCard(animal_id, giveNum);
    // The fragments are the player's from now on, whatever the dialog shows or skips.
    if (animals) animals->AddMagicalAnimalFragment(animal_id, giveNum);
    // The silver box gets two seconds on screen before its card flies; a plain reward starts
    // almost at once.
    StartRoutine(CardRoutine(type == FDialogType::Silver ? 2.0 : 0.05, before), "card");
}

// The lid changes at once, and the wait inside FlyCard then keeps the open box in view before the
// card leaves it.
engine::Routine FragmentGetDialog::CardRoutine(double wait, int32_t before) {
    if (box && type == FDialogType::Silver) {
        if (engine::Transform* shut = box->transform()->Find("Close")) shut->gameObject()->SetActive(false);
        if (engine::Transform* open = box->transform()->Find("Open")) open->gameObject()->SetActive(true);
    }
    co_await FlyCard(wait);
    ModAnimals* animals = ModAnimals::Ins();
    // The end of the bar is the stored count, with the sum of old count and gift as the fallback.
    co_await Bar(animal_id, before, animals ? animals->GetCurMagicAnimalFragment(animal_id) : before + giveNum, giveNum);
}

}  // namespace UI
