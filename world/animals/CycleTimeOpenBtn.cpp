/*
 * Runs a cool-down button that hands out a silver fragment box. The seconds left live in
 * leftTime_, which OnClick sets, Update counts down and OnEnable shortens by the time spent
 * disabled, measured from the moment OnDisable stored. Awake has to create both stored values
 * first; until then LeftTime reports -1, which counts as ready.
 */
#include "world/animals/CycleTimeOpenBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/nu/TimeUtil.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "game/data/DataStorage.h"
#include "game/data/Utils.h"
#include "world/animals/FragmentGetDialog.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(CycleTimeOpenBtn, "CycleTimeOpenBtn");

void CycleTimeOpenBtn::Serialize(engine::Fields& f) {
    f("cycle_time", cycle_time);
    f("leftTimeText", leftTimeText);
}

bool CycleTimeOpenBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void CycleTimeOpenBtn::Awake() {
    leftTime_ = std::make_unique<GameScript::Util::Core::ESFloat>("save_key_left", -1.0f, true);
    leave_time_record = std::make_unique<GameScript::Util::Core::ESLong>("last_leave_save_key_", -1, true);
}

// A result above zero also proves that leftTime_ exists, which Update relies on when it writes
// through the pointer without a check of its own.
float CycleTimeOpenBtn::LeftTime() const { return leftTime_ ? leftTime_->Value() : -1.0f; }

void CycleTimeOpenBtn::OnEnable() {
    if (!leftTime_) return;
    // The time away counts, but a clock set back gives nothing back.
    const int64_t leave = leave_time_record->Value();
    // A negative leave time means there is nothing to subtract from. With 300 left and 120 away,
    // 180 remain; a longer absence gives a negative value, which Update treats as ready.
    if (leave >= 0 && LeftTime() > 0) {
        const int64_t away = std::max<int64_t>(0, ModAnimals::Now() - leave);
        leftTime_->SetValue(LeftTime() - static_cast<float>(away));
    }
}

void CycleTimeOpenBtn::OnDisable() {
    if (leave_time_record) leave_time_record->SetValue(ModAnimals::Now());
}

void CycleTimeOpenBtn::Update() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (LeftTime() > 0) {
        // The last step can go below zero, such as 0.01 - 0.016, so the text clamps it; the next
        // frame then takes the ready branch.
        leftTime_->SetValue(LeftTime() - engine::Time::deltaTime());
        if (leftTimeText)
            leftTimeText->SetText(NuUtil::Util::TimeUtil::FormatTime(static_cast<int64_t>(std::max(0.0f, LeftTime())), "mm:ss"));
        // Checking interactable first limits the grey switch to frames where the button disagrees
        // with the timer.
        if (button && button->interactable()) GreyEffect::SetBtnDisableGrey(button, false);
    } else {
        if (leftTimeText) leftTimeText->SetText(LocalizedUtil::T("magical_animla_"));
        if (button && !button->interactable()) GreyEffect::SetBtnDisableGrey(button, true);
    }
}

void CycleTimeOpenBtn::OnClick() {
    if (LeftTime() > 0 || Utils::VideoPending()) return;
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    // A ticket is used before a video is considered, and this path leaves leftTime_ alone.
    if (storage->ADTicket() > 0) {
        storage->SetADTicket(storage->ADTicket() - 1);
        FragmentGetDialog::Show(FDialogType::Silver, 0, 0);
        return;
    }
    // The button may be gone when the video's callback runs, so the callback holds a Ref and tests
    // it, then tests the timer again before giving the box and starting the cool-down.
    engine::Ref<CycleTimeOpenBtn> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        if (!self || self->LeftTime() > 0) return;
        FragmentGetDialog::Show(FDialogType::Silver, 0, 0);
        self->leftTime_->SetValue(self->cycle_time);
    });
}

}  // namespace UI
