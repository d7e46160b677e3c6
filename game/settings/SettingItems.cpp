/*
 * Draws the rows of the settings dialog and carries their taps into the saved-value store, the
 * audio players or the stored language. SettingRow::Awake ties the button to OnClick, and
 * SwitchRow adds the on and off looks that SetItem draws from _isOpen. Start reads the outside
 * state into _isOpen; a tap flips that copy and writes it back. The park rows differ in the flag
 * they return and in an optional effect. The choice rows compare their own value with the current
 * one and share ShowCurrent and TakeChoiceParts.
 */
#include "game/settings/SettingItems.h"

#include <stdexcept>
#include <string>

#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/Localization.h"
#include "foundation/modules/ModManager.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/AudioManager.h"
#include "game/data/EventManage.h"
#include "game/boot/ModMenuBoot.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "world/scene/UIHUD.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AixinItem, "AixinItem");
ENGINE_REGISTER_COMPONENT(HudongItem, "HudongItem");
ENGINE_REGISTER_COMPONENT(DongwuItem, "DongwuItem");
ENGINE_REGISTER_COMPONENT(DayNightItem, "DayNightItem");
ENGINE_REGISTER_COMPONENT(WeatherItem, "WeatherItem");
ENGINE_REGISTER_COMPONENT(MusicItem, "MusicItem");
ENGINE_REGISTER_COMPONENT(AdModeItem, "AdModeItem");
ENGINE_REGISTER_COMPONENT(LangItem, "LangItem");

namespace {

const engine::Color kWhite{1, 1, 1, 1};

// A row's current look: currentBg and white text, or bg and the other colour.
void ShowCurrent(bool current, engine::GameObject* bg, engine::GameObject* currentBg, engine::Text* text,
                 const engine::Color& other) {
    if (bg) bg->SetActive(!current);
    if (currentBg) currentBg->SetActive(current);
    if (text) text->SetColor(current ? kWhite : other);
}

engine::GameObject* Child(engine::Behaviour* row, std::string_view name) {
    engine::Transform* child = row->transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

// The choice rows' parts: "Bg", "CurrentBg" and the text of "Label", where the template sets none.
void TakeChoiceParts(engine::Behaviour* row, engine::Ref<engine::GameObject>& bg, engine::Ref<engine::GameObject>& currentBg,
                     engine::Ref<engine::Text>& text) {
    if (!bg) bg = engine::Ref<engine::GameObject>(Child(row, "Bg"));
    if (!currentBg) currentBg = engine::Ref<engine::GameObject>(Child(row, "CurrentBg"));
    if (!text) {
        if (engine::GameObject* label = Child(row, "Label")) text = engine::Ref<engine::Text>(label->GetComponent<engine::Text>());
    }
}

}  // namespace

void SettingRow::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener keeps a Ref and tests it at the tap, so a press that comes after the row is
        // gone does nothing.
        engine::Ref<SettingRow> self(this);
        button->onClick.AddListener([self] {
            if (SettingRow* row = self.get()) row->OnClick();
        });
    }
}

void SwitchRow::Awake() {
    // This override replaces the base Awake, so without this call the button would have no
    // listener.
    SettingRow::Awake();
    if (!selectObj) selectObj = engine::Ref<engine::GameObject>(Child(this, "On"));
    if (!unSelectObj) unSelectObj = engine::Ref<engine::GameObject>(Child(this, "Off"));
}

void SwitchRow::SetItem() {
    if (selectObj) selectObj->SetActive(_isOpen);
    if (unSelectObj) unSelectObj->SetActive(!_isOpen);
}

void SwitchRow::Serialize(engine::Fields& f) {
    f("selectObj", selectObj);
    f("unSelectObj", unSelectObj);
}

// --- the park's switches ---

void ParkSwitchItem::Start() {
    DataStorage* storage = DataStorage::Ins();
    // Without a store the row shows on, and OnClick then refuses the tap, so the look stays as it
    // is.
    _isOpen = storage ? Flag(*storage) : true;
    SetItem();
}

void ParkSwitchItem::OnClick() {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) {
        engine::Log::Error("[SettingDialog] no saved-value store: the switch is not changed");
        return;
    }
    // The new value is the opposite of what the row shows, not of the stored flag. Flag returns a
    // reference, so the assignment below writes into the store itself. Effect comes after it, so
    // code that reacts to the effect already finds the new value stored.
    _isOpen = !_isOpen;
    Flag(*storage) = _isOpen;
    Effect(_isOpen);
    SetItem();
}

bool& AixinItem::Flag(DataStorage& storage) const { return storage.isAixinOn; }
// While a land reveal or the interaction board holds the switch off, the row shows and changes the
// player's choice, which comes back when the hold ends.
bool& HudongItem::Flag(DataStorage& storage) const {
    // With hudongHolds at 1 a tap changes hudongChoice and leaves isHudongOn alone; at 0 it
    // changes isHudongOn. The count is read on each call, so a hold that begins while the row is
    // shown redirects the next tap.
    return storage.hudongHolds > 0 ? storage.hudongChoice : storage.isHudongOn;
}
bool& DongwuItem::Flag(DataStorage& storage) const { return storage.isDongwuOn; }
bool& DayNightItem::Flag(DataStorage& storage) const { return storage.isDayNightOn; }
bool& WeatherItem::Flag(DataStorage& storage) const { return storage.isWeatherOn; }

void DongwuItem::Effect(bool on) {
    // The overlay reads the row's look, so the row redraws first.
    SetItem();
    // Without a HUD the flag stays stored and just the overlay call is dropped.
    UIHUD* hud = UIHUD::Ins();
    if (!hud) return;
    if (on)
        hud->EnableAnimalName();
    else
        hud->DisableAnimalName();
}

void DayNightItem::Effect(bool on) { EventManage::DayNightCameraSwitch.Trigger(GameClient::EventArgs{on}); }
void WeatherItem::Effect(bool on) { EventManage::WeatherCameraSwitch.Trigger(GameClient::EventArgs{on}); }

// --- music and sound ---

void MusicItem::Start() {
    AudioManager* audio = AudioManager::Ins();
    // On means a volume above 0: a missing manager or player shows the row off, as a volume of 0
    // does. The sound row reads sfxPlayer alone; its tap gives gameSoundPlayer the same setting.
    AudioPlayer* player = audio ? (isMusic ? audio->musicPlayer.get() : audio->sfxPlayer.get()) : nullptr;
    _isOpen = player && player->Vol() > 0;
    SetItem();
}

namespace {
// An out_of_range from finding or playing the current track ends here as a log line, so the tap
// goes on to redraw the row and send its statistic.
void PlayCurrentMusic(AudioManager& audio) {
    try {
        audio.PlayBgMusic(audio.CurrentMusic());
    } catch (const std::out_of_range& e) {
        engine::Log::Error(e.what());
    }
}
}  // namespace

void MusicItem::OnClick() {
    _isOpen = !_isOpen;
    if (AudioManager* audio = AudioManager::Ins()) {
        if (isMusic) {
            if (audio->musicPlayer) {
                audio->musicPlayer->SetEnable(_isOpen);
                // Music that was off when the park asked for it never started: it starts now.
                const engine::AudioSource* source = audio->musicPlayer->Source();
                if (_isOpen && source && !source->isPlaying() && !source->isPaused()) PlayCurrentMusic(*audio);
            }
        } else {
            if (audio->sfxPlayer) audio->sfxPlayer->SetEnable(_isOpen);
            if (audio->gameSoundPlayer) audio->gameSoundPlayer->SetEnable(_isOpen);
        }
    }
    SetItem();
    GameClient::StatEvent::SetDialog.Trigger(GameClient::StatParams{{isMusic ? "音乐" : "音效", _isOpen}});
}

void MusicItem::Serialize(engine::Fields& f) {
    SwitchRow::Serialize(f);
    f("isMusic", isMusic);
}

// --- ad-button mode ---

void AdModeItem::Awake() { TakeChoiceParts(this, bg, currentBg, text); }

void AdModeItem::SetCurrent() {
    GameData* data = GameData::Ins();
    const bool current = data && data->AdBtnMode == adBtnMode;
    ShowCurrent(current, bg.get(), currentBg.get(), text.get(), blackColor);
}

void AdModeItem::Serialize(engine::Fields& f) {
    f("bg", bg);
    f("currentBg", currentBg);
    f("text", text);
    f("blackColor", blackColor);
    f("adBtnMode", adBtnMode);
}

// --- language ---

void LangItem::Awake() {
    SettingRow::Awake();
    TakeChoiceParts(this, bg, currentBg, text);
}

void LangItem::Start() {
    // Compared once: a tap asks for a restart, so the rows need no redraw in place.
    const bool current = Plume::Localization::Localization::Language() == langEnum;
    ShowCurrent(current, bg.get(), currentBg.get(), text.get(), engine::Color{0, 0, 0, 1});
}

void LangItem::OnClick() {
    // Saving and storing the language both come before the restart is asked for, so both are done
    // when the game comes up again. The language is stored by its name from ToString, not as a
    // number.
    if (ModManager* manager = ModManager::Ins()) manager->SaveAllMod();
    const std::string name = Plume::Localization::ToString(langEnum);
    Plume::Security::PlayerPrefsAES::SetString(ModMenuBoot::kLangKey, name);
    GameClient::StatEvent::SetDialog.Trigger(GameClient::StatParams{{"语言", name}});
    // Restarts on the next frame, once this tap's handlers have run: the restart takes this row down.
    if (GameClient::Client* client = GameClient::Client::Ins()) {
        engine::Ref<GameClient::Client> held(client);
        client->Invoke("RestartGame", 0, [held] {
            if (held) held->RestartGame();
        });
    }
}

void LangItem::Serialize(engine::Fields& f) {
    f("bg", bg);
    f("currentBg", currentBg);
    f("text", text);
    f("langEnum", langEnum);
}

}  // namespace UI
