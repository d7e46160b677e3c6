/*
 * One grade button of the quality dialog. Start highlights it if its grade is the current one, and
 * a tap applies the grade, adjusts the weather and day-night effects to match, reports the choice
 * and closes the dialog it sits in.
 */
#include "game/hud/QualityItem.h"

#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(QualityItem, "QualityItem");

void QualityItem::Serialize(engine::Fields& f) {
    // The enum passes through an int and back, so the same code serves whether the field is being
    // read or written.
    int value = static_cast<int>(grade);
    f("grade", value);
    grade = static_cast<QualityGrade>(value);
    f("bg", bg);
    f("currentBg", currentBg);
    f("text", text);
}

bool QualityItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void QualityItem::Start() {
    GameData* data = GameData::Ins();
    // Evaluated once at start; a tap closes the dialog, so the highlight is not updated
    // afterwards.
    const bool current = data && data->CurrentQuality == static_cast<int32_t>(grade);
    if (bg) bg->SetActive(!current);
    if (currentBg) currentBg->SetActive(current);
    if (current && text) text->SetColor(engine::Color{1, 1, 1, 1});
}

void QualityItem::OnClick() {
    // One tap acts, on this button's own dialog.
    if (clicked_) return;
    clicked_ = true;
    GameData* data = GameData::Ins();
    if (data) data->SetQuality(grade);
    DataStorage* storage = DataStorage::Ins();
    const char* label = "中画质";
    // High switches both effects on and Low switches both off; any other grade leaves the player's
    // settings alone and keeps the default label.
    if (grade == QualityGrade::High || grade == QualityGrade::Low) {
        const bool on = grade == QualityGrade::High;
        if (storage) {
            storage->isWeatherOn = on;
            storage->isDayNightOn = on;
        }
        // Sent after the settings are stored, so listeners that read them see the new values.
        EventManage::WeatherCameraSwitch.Trigger(GameClient::EventArgs{on});
        EventManage::DayNightCameraSwitch.Trigger(GameClient::EventArgs{on});
        label = on ? "高画质" : "低画质";
    }
    GameClient::StatEvent::SetDialog.Trigger(GameClient::StatParams{{"画质", std::string(label)}});
    CommonTip::Show(Plume::Localization::LocalizedUtil::T(Plume::Localization::LString::SuccessSet));
    if (ModMenu* root = ModMenu::Ins()) {
        // Looks up the group holding this button, so a dialog opened above it is not closed by
        // mistake.
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
    }
}

}  // namespace UI
