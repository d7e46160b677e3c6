#pragma once
// The rows of the settings dialog that keep a switch: music and sound, the five display switches of
// the park, the ad-button mode and the language. Each row reads its state when it starts and reacts
// to the button on its own object.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/LanguageEnum.h"

namespace UI {

class DataStorage;

// Calls OnClick when the button on the row's own object is pressed.
class SettingRow : public engine::Behaviour {
public:
    virtual void OnClick() = 0;
    void Awake() override;
};

// A row with an on and an off look.
class SwitchRow : public SettingRow {
public:
    engine::Ref<engine::GameObject> selectObj;
    engine::Ref<engine::GameObject> unSelectObj;

    // Shows selectObj when on, unSelectObj when off.
    void SetItem();
    // A look the template leaves unset is the row's child "On" or "Off".
    void Awake() override;
    bool isOpen() const { return _isOpen; }
    void Serialize(engine::Fields& f) override;

protected:
    bool _isOpen = false;
};

// One of the park's display switches, a flag of the saved-value store (saved with the store's own
// saves, not at the tap).
class ParkSwitchItem : public SwitchRow {
public:
    void Start() override;
    void OnClick() override;

protected:
    virtual bool& Flag(DataStorage& storage) const = 0;
    // What the tap does besides storing the flag.
    virtual void Effect(bool on) { (void)on; }
};

// Love hearts over the animals.
class AixinItem final : public ParkSwitchItem {
    bool& Flag(DataStorage& storage) const override;
};
// Interaction markers and the world's feature buttons.
class HudongItem final : public ParkSwitchItem {
    bool& Flag(DataStorage& storage) const override;
};
// Animal names: the overlay shows or hides them.
class DongwuItem final : public ParkSwitchItem {
    bool& Flag(DataStorage& storage) const override;
    void Effect(bool on) override;
};
// Day and night: raises DayNightCameraSwitch.
class DayNightItem final : public ParkSwitchItem {
    bool& Flag(DataStorage& storage) const override;
    void Effect(bool on) override;
};
// Weather: raises WeatherCameraSwitch.
class WeatherItem final : public ParkSwitchItem {
    bool& Flag(DataStorage& storage) const override;
    void Effect(bool on) override;
};

// Music (isMusic) or sound effects and scene sounds; the audio players keep the setting.
class MusicItem final : public SwitchRow {
public:
    bool isMusic = true;

    void Start() override;
    void OnClick() override;
    void Serialize(engine::Fields& f) override;
};

// One of the two ad-button modes: gift boxes in the park, or one button on the main board.
class AdModeItem final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> currentBg;
    engine::Ref<engine::Text> text;
    engine::Color blackColor{0.2f, 0.2f, 0.2f, 1};
    bool adBtnMode = false;

    // Current (the game's mode is this row's): currentBg and white text; else bg and blackColor.
    void SetCurrent();
    // Parts the template leaves unset are the row's children "Bg", "CurrentBg" and "Label" (rows
    // that share one name cannot be told apart by a template path).
    void Awake() override;
    void Start() override { SetCurrent(); }
    void Serialize(engine::Fields& f) override;
};

// A language; a tap (also on the current row) saves everything, stores the choice and restarts.
class LangItem final : public SettingRow {
public:
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> currentBg;
    engine::Ref<engine::Text> text;
    Plume::Localization::LanguageEnum langEnum = Plume::Localization::LanguageEnum::zh;

    // As AdModeItem's.
    void Awake() override;
    void Start() override;
    void OnClick() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
