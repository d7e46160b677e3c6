#pragma once
// Controls the player presses: buttons, toggles (alone or in a group), sliders and input fields.
// A control reacts only while it is interactable: its own flag and every canvas group above it.
// Its target graphic is tinted by state (normal, highlighted, pressed, disabled).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Fields;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    void Serialize(Fields& f);
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Selectable() : UIBehaviour(kSelectable) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Re-tints every control below `root` (a canvas group changed).
    static void RefreshStatesBelow(GameObject* root);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

protected:
    void ApplyState();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    // Raises onClick for a left click while active and interactable.
    void OnPointerClick(PointerEventData& data) override;
    // The same as a click, for code (nothing while not interactable).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Sets the state and raises onValueChanged. In a group that allows no switch-off, the last
    // toggle on stays on (the change is still reported, with true).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    // The check mark, shown while on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    UIEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Serialize(Fields& f) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    void JoinGroup(ToggleGroup* group, bool notifyOn);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

class ToggleGroup : public UIBehaviour {
public:
    ToggleGroup() : UIBehaviour(kOther) {}
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The registered toggles (those enabled), in registration order.
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Keeps exactly one toggle on when switch-off is not allowed.
    void EnsureValidState();

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void Serialize(Fields& f) override;

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    UIEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;
    void Serialize(Fields& f) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Characters (code points) at most; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }

    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    // Starts editing (selects it); typed text and Backspace edit, Return ends the edit, Escape ends
    // it and restores the text it had when the edit began.
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

private:
    void Apply(std::string text, bool notify);
    void Append(std::string_view typed);
    void EndEdit();
    void UpdateLabel();

    std::string text_;
    std::string original_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
