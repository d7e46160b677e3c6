/*
 * Writes an interpolated number into the text component found in Awake. Begin reads the shown text
 * back as the starting number, OnUpdate blends, and Format turns the result into text.
 */
#include "foundation/ui/tweeners/TweenText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

std::string TweenText::Format(float value, int digits) {
    // The limit of 9 keeps the longest float within the buffer: a sign, 39 digits, the point and 9
    // decimals make 50 characters.
    digits = std::clamp(digits, 0, 9);
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
    std::string text = buffer;
    // Trimmed only when there is a point, so 100 keeps its zeros; 2.50 becomes 2.5 and 3.00
    // becomes 3.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // -0.3 with 0 digits prints as -0.
    if (text == "-0") text = "0";
    return text;
}

void TweenText::Awake() {
    mText = GetComponent<engine::Text>();
    if (!mText) engine::Log::Error("Text null");
}

void TweenText::OnUpdate(float f, bool) {
    if (engine::Text* text = mText.get()) text->SetText(Format(from * (1 - f) + to * f, digits));
}

TweenText* TweenText::Begin(engine::GameObject* target, float duration, float value) {
    TweenText* comp = UITweener::Prepare<TweenText>(target, duration);
    if (!comp) return nullptr;
    // Counts on from the number the text shows, when it shows one.
    if (engine::Text* text = comp->mText.get()) {
        const std::string& shown = text->text();
        char* end = nullptr;
        const float current = std::strtof(shown.c_str(), &end);
        // The whole text must parse: "12 pts" leaves `from` as it was.
        if (!shown.empty() && end == shown.c_str() + shown.size() && std::isfinite(current)) comp->from = current;
    }
    comp->to = value;
    comp->EndAtOnceIfInstant(duration);
    return comp;
}

void TweenText::Serialize(engine::Fields& f) {
    UITweener::Serialize(f);
    f("from", from);
    f("to", to);
    f("digits", digits);
}

ENGINE_REGISTER_COMPONENT(TweenText, "TweenText");
