/*
 * Shows how many fishing attempts remain. The count is read when the component starts or is
 * enabled, then kept current by a FishMod subscription that lasts until it is disabled.
 */
#include "minigames/fishing/BaitsShow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/GameTip.h"
#include "minigames/fishing/FishMod.h"
#include "minigames/fishing/FishTimesRecoverDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(BaitsShow, "BaitsShow");

void BaitsShow::Serialize(engine::Fields& f) {
    f("Counts", Counts);
    f("finger", finger);
}

void BaitsShow::Start() {
    if (const FishMod* mod = FishMod::Ins()) ShowCount(mod->GetRemainFishingTimes());
}

void BaitsShow::OnEnable() {
    // The callback captures this, so OnDisable has to remove it under the same key. The read that
    // follows picks up a count that changed while nothing was subscribed.
    FishMod::AddFishTimesChanged(this, [this](int32_t n) { ShowCount(n); });
    if (const FishMod* mod = FishMod::Ins()) ShowCount(mod->GetRemainFishingTimes());
}

void BaitsShow::OnDisable() { FishMod::RemoveFishTimesChanged(this); }

void BaitsShow::ShowCount(int32_t count) {
    if (Counts) Counts->SetText(std::to_string(count));
    if (finger) finger->SetActive(count <= 0);
}

void BaitsShow::OnAddButtonClick() {
    const FishMod* mod = FishMod::Ins();
    // Without a FishMod the full check is skipped and the dialog still opens.
    if (mod && mod->IsTimesFull()) {
        ShowGameTip("您的体力已满!");
        return;
    }
    FishTimesRecoverDialog::Show();
}

bool BaitsShow::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnAddButtonClick") OnAddButtonClick();
    else return false;
    return true;
}

}  // namespace UI
