/*
 * Implements controls that share one tinting scheme: pointer handlers set flags, and ApplyState
 * turns the resulting state into a colour fade. Toggle, Slider and InputField send value changes
 * from input or code through one setter each, which ignores an unchanged value, updates the
 * visuals and then raises the event if asked. A toggle and its group call each other, so a
 * toggle's own flag must change before the group is told. InputField ties its focus to the event
 * system's selection, and ending an edit releases both.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In the pair C3 A9, A9 matches and the lead byte
// C3 does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `count` code points of s (all of it when shorter).
size_t PrefixBytes(std::string_view s, size_t count) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < count) {
        // Takes a lead byte and then its continuation bytes, so a cut never splits a character.
        // For "né" and a count of 2 the result is 3 bytes.
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
        ++n;
    }
    return i;
}

// Counts the bytes that start a character, so the three bytes of "né" count as 2.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s) {
        if (!IsContinuation(c)) ++n;
    }
    return n;
}

}  // namespace

void ColorBlock::Serialize(Fields& f) {
    f("normalColor", normalColor);
    f("highlightedColor", highlightedColor);
    f("pressedColor", pressedColor);
    f("selectedColor", selectedColor);
    f("disabledColor", disabledColor);
    f("colorMultiplier", colorMultiplier);
    f("fadeDuration", fadeDuration);
}

// --- Selectable ---

void Selectable::SetInteractable(bool value) {
    // An unchanged value must not start the colour fade again.
    if (interactable_ == value) return;
    interactable_ = value;
    ApplyState();
}

// The groups are asked on every call and nothing is stored, so a group change shows in the tint
// only after ApplyState runs again, as RefreshStatesBelow makes it do.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyState();
}

// The order of the tests is the priority: a disabled control hides a press, and a held one stays
// Pressed after the pointer has left it.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* target = targetGraphic_.get();
    if (!target || transition_ != Transition::ColorTint) return;
    Color c;
    // An inactive control is tinted as Normal whatever its flags say.
    switch (isActiveAndEnabled() ? currentState() : State::Normal) {
        case State::Normal: c = colors_.normalColor; break;
        case State::Highlighted: c = colors_.highlightedColor; break;
        case State::Pressed: c = colors_.pressedColor; break;
        case State::Disabled: c = colors_.disabledColor; break;
    }
    target->CrossFadeColor(c * colors_.colorMultiplier, colors_.fadeDuration, true, true);
}

void Selectable::RefreshStatesBelow(GameObject* root) {
    if (!root) return;
    for (Selectable* s : root->GetComponentsInChildren<Selectable>()) s->ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The flag follows the pointer even while the control is not interactable; currentState puts
    // Disabled first.
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Releasing another button must not end a press held with the left one.
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::Awake() {
    // A graphic that was already assigned is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Without this the control could come back pressed or highlighted when enabled again.
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* target = targetGraphic_.get(); target && transition_ == Transition::ColorTint) {
        // White with no fade time removes the tint at once.
        target->CrossFadeColor(Color::white, 0, true, true);
    }
}

void Selectable::Serialize(Fields& f) {
    bool interactable = interactable_;
    f("interactable", interactable);
    f("targetGraphic", targetGraphic_);
    f("transition", transition_);
    f("colors", colors_);
    // Set directly and not through SetInteractable, so that loading starts no fade.
    if (f.reading()) interactable_ = interactable;
}

// --- Button ---

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    // Clicks and calls from code share this check.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// --- Toggle ---

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    // The group's rule applies only while both the group and this toggle are active.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::JoinGroup(ToggleGroup* group, bool notifyOn) {
    // Leaving the old group first keeps a toggle from being listed in two groups.
    if (ToggleGroup* old = group_.get(); old && old != group) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers its group; OnEnable calls this again to register it.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        // A toggle that joins while on turns the others off.
        if (notifyOn && isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) { JoinGroup(group, true); }

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_.get(), true);
    ShowGraphic();
}

void Toggle::OnDisable() {
    // group_ is kept, so the next OnEnable can join the same group again.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::Serialize(Fields& f) {
    Selectable::Serialize(f);
    // Reading writes the flag without an event or the group's rule; OnEnable and Start bring the
    // graphic in line with it.
    f("isOn", isOn_);
    f("group", group_);
    f("graphic", graphic_);
}

// --- ToggleGroup ---

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.get()) out.push_back(toggle);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Without this, the last toggle to go off would turn itself back on in Toggle::Set. The old
    // setting returns once all are off.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

// Expects `toggle` to be on already: otherwise, with switch-off forbidden, the last of the others
// would refuse to go off.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : toggles()) {
        if (t != toggle) t->Set(false, sendCallback);
    }
}

void ToggleGroup::EnsureValidState() {
    const auto all = toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
        // The toggle registered first is chosen. An empty group is left as it is.
        all.front()->SetIsOn(true);
        NotifyToggleOn(all.front());
    }
    // Runs even when switch-off is allowed. The first toggle that is on wins: with the first and
    // third on, the third goes off.
    const auto on = ActiveToggles();
    if (on.size() > 1) {
        for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Dead references are dropped here, and the loop below makes registering twice harmless, as
    // OnEnable may do.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    for (const Ref<Toggle>& t : toggles_) {
        if (t.get() == toggle) return;
    }
    toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::Serialize(Fields& f) { f("allowSwitchOff", allowSwitchOff_); }

// --- Slider ---

float Slider::ClampValue(float v) const {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(v)) v = minValue_;
    // std::clamp needs its lower bound first, so the limits are ordered to allow a reversed range.
    // With min 10 and max 0, an input of 12 gives 10.
    float out = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) out = Mathf::Round(out);
    return out;
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    if (nv == value_) return;
    value_ = nv;
    // The visuals are updated before listeners run, so they see a control that matches its value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early: a value of 5 is unchanged when the maximum goes from 10
    // to 20, but its place moves from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    // Turning this on rounds the present value and raises the event if that changes it.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // A range without length has no fraction to compute.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// Goes through SetValue, so whole numbers still apply: 0.26 of 0..10 is 2.6 and becomes 3.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

RectTransform* Slider::fillRect() const { return fillRect_.get(); }
void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handleRect_.get(); }
void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

// Places fill and handle by anchors, as fractions of their parent. At 0.25 from left to right the
// fill spans 0..0.25 and the handle sits at 0.25; from right to left they are at 0.75..1 and 0.75.
// The other axis stays stretched over 0..1.
void Slider::UpdateVisuals() {
    const int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 aMin = Vector2::zero, aMax = Vector2::one;
        if (reverse) aMin[axis] = 1 - n;
        else aMax[axis] = n;
        fill->SetAnchors(aMin, aMax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 aMin = Vector2::zero, aMax = Vector2::one;
        aMin[axis] = aMax[axis] = reverse ? 1 - n : n;
        handle->SetAnchors(aMin, aMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    // The handle's parent is the rectangle its anchors refer to, so measuring the pointer there
    // matches what UpdateVisuals sets. The fill's parent and then the slider's own rectangle stand
    // in when it is missing.
    if (RectTransform* h = handleRect_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area) {
        if (RectTransform* f = fillRect_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    }
    if (!area) area = rectTransform();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocal(data.position, local)) return;
    const int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const Rect r = area->rect();
    const float length = r.size()[axis];
    if (length <= 0) return;
    // In an area that starts at -50 and is 200 long, a pointer at 0 gives 0.25, or 0.75 when
    // reversed. A pointer beyond the ends gives 0 or 1.
    const float t = Mathf::Clamp01((local[axis] - r.position()[axis]) / length);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // A press moves the value to the pointer at once, without waiting for a drag.
    if (data.button == PointerButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Serialize fills the fields unchecked, so the value is brought into range here, without an
    // event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Serialize(Fields& f) {
    Selectable::Serialize(f);
    f("minValue", minValue_);
    f("maxValue", maxValue_);
    f("wholeNumbers", wholeNumbers_);
    f("value", value_);
    f("direction", direction_);
    f("fillRect", fillRect_);
    f("handleRect", handleRect_);
}

// --- InputField ---

void InputField::Apply(std::string text, bool notify) {
    // The limit counts characters, not bytes, and is applied before the comparison, so text that
    // differs only past the limit changes nothing.
    if (characterLimit_ > 0) text.resize(PrefixBytes(text, static_cast<size_t>(characterLimit_)));
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit. Applying the present text again cuts it to
    // the new limit.
    characterLimit_ = std::max(0, limit);
    Apply(text_, true);
}

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        // A password shows one asterisk per character, not per byte, so "né" shows two.
        label->SetText(contentType_ == ContentType::Password ? std::string(CodePoints(text_), '*') : text_);
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::SetSelectedGameObject(gameObject());
    // OnSelect returns at once when the field is focused, so this call does no harm if selecting
    // has already led there.
    OnSelect();
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the selection, so an OnDeselect that follows finds no focus and onEndEdit is
    // raised once. The selection is cleared only if it is still this object.
    focused_ = false;
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // Kept for Escape. The check above stops a second select during an edit from overwriting it.
    original_ = text_;
}

void InputField::OnDeselect() {
    if (focused_) EndEdit();
}

// Filters typed text one character at a time and applies the result once, so a batch raises at
// most one event. In a DecimalNumber field, typing "1.5.2" into empty text gives "1.52". Only
// typed text is filtered here; SetText does not pass through this check.
void InputField::Append(std::string_view typed) {
    std::string next = text_;
    size_t count = CodePoints(next);
    for (size_t i = 0; i < typed.size();) {
        size_t end = i + 1;
        while (end < typed.size() && IsContinuation(typed[end])) ++end;
        const std::string_view ch = typed.substr(i, end - i);
        // Advanced before the tests, so that skipping a character with `continue` still moves on.
        i = end;
        const unsigned char c = static_cast<unsigned char>(ch[0]);
        if (c < 0x20 || c == 0x7F) continue;  // control characters; one line only
        bool ok = true;
        switch (contentType_) {
            case ContentType::IntegerNumber:
                // Text is added only at the end, so a minus sign can come first only while the
                // text is empty.
                ok = (c >= '0' && c <= '9') || (c == '-' && next.empty());
                break;
            case ContentType::DecimalNumber:
                ok = (c >= '0' && c <= '9') || (c == '-' && next.empty()) ||
                     (c == '.' && next.find('.') == std::string::npos);
                break;
            case ContentType::Alphanumeric:
                ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                break;
            default: break;
        }
        if (!ok) continue;
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        next += ch;
        ++count;
    }
    Apply(std::move(next), true);
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The old text is restored first, so that onEndEdit reports it.
        Apply(original_, true);
        EndEdit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Steps back over continuation bytes to remove a whole character: "né" has 3 bytes, end
        // goes from 2 to 1, and "n" is left.
        size_t end = text_.size() - 1;
        while (end > 0 && IsContinuation(text_[end])) --end;
        Apply(text_.substr(0, end), true);
    }
    if (!Input::inputString().empty()) Append(Input::inputString());
    // Handled last, so characters typed in the same frame are still part of the text.
    if (Input::GetKeyDown(KeyCode::Return)) EndEdit();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling the field during an edit still reports the text through onEndEdit.
    if (focused_) EndEdit();
    Selectable::OnDisable();
}

void InputField::Serialize(Fields& f) {
    Selectable::Serialize(f);
    std::string text = text_;
    f("text", text);
    f("characterLimit", characterLimit_);
    f("contentType", contentType_);
    f("textComponent", textComponent_);
    f("placeholder", placeholder_);
    if (f.reading()) {
        // Emptied so that Apply does not take a loaded text equal to the old one as unchanged and
        // skip the label. The limit, content type and label have been read by now, so they already
        // apply.
        text_.clear();
        Apply(std::move(text), false);
    }
}

}  // namespace engine
