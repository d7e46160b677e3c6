/*
 * Steps the outing speed through 1, 2 and 3 and back to 1, showing it on the button and in a tip.
 * The speed itself lives in GlobalData, so Refresh reads it from there and keeps no copy.
 */
#include "world/animals/ChangeTime.h"

#include <cmath>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/GlobalData.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ChangeTime, "ChangeTime");

namespace {
// Rounding keeps a float such as 2.9999 from being shown as 2.
int Whole(float speed) { return static_cast<int>(std::lround(speed)); }
}  // namespace

void ChangeTime::Serialize(engine::Fields& f) { f("TimeScaleShow", TimeScaleShow); }

bool ChangeTime::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnTimeChangeClick") return false;
    OnTimeChangeClick();
    return true;
}

void ChangeTime::Start() {
    // Every board starts at x1.
    GlobalData::SetPlaySpeed(1);
    // OnEnable may already have written the previous speed, so the label is filled again after the
    // reset.
    Refresh();
}

void ChangeTime::OnEnable() { Refresh(); }

void ChangeTime::Refresh() {
    if (TimeScaleShow) TimeScaleShow->SetText("X" + std::to_string(Whole(GlobalData::PlaySpeed())));
}

void ChangeTime::OnTimeChangeClick() {
    const float speed = GlobalData::PlaySpeed();
    // The limits sit between the steps to absorb float error: 1 goes to 2, 2 to 3, and anything
    // above 2.2 back to 1.
    const float next = speed <= 1.2f ? 2.0f : (speed <= 2.2f ? 3.0f : 1.0f);
    GlobalData::SetPlaySpeed(next);
    CommonTip::Show(LocalizedUtil::T("SPEED_CHANGE", Whole(next)));
    Refresh();
}

}  // namespace UI
