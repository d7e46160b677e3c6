#include "foundation/ui/widgets/LineText.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(LineText, "LineText");

void LineText::Start() { CreateLink(gameObject()->GetComponent<engine::Text>()); }

void LineText::CreateLink(engine::Text* text) {
    if (!text) return;
    // Copied under an inactive holder, so nothing of the copy wakes before its behaviours are gone.
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("UnderlineHolder");
    holder->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(*text->gameObject(), holder->transform());
    if (!copy) {
        engine::Object::DestroyImmediate(holder);
        return;
    }
    copy->SetName("Underline");
    // The copy's children (copies of the text's own children) carry behaviours too.
    while (engine::Transform* child = copy->transform()->GetChild(0)) engine::Object::DestroyImmediate(child->gameObject());
    auto* line = copy->GetComponent<engine::Text>();
    for (engine::Behaviour* behaviour : copy->GetComponents<engine::Behaviour>()) {
        if (behaviour != line) engine::Object::DestroyImmediate(behaviour);
    }
    copy->transform()->SetParent(text->transform(), false);
    engine::Object::DestroyImmediate(holder);
    auto* rect = static_cast<engine::RectTransform*>(copy->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetAnchoredPosition({0, 0});
    line->SetText("_");
    const float underscore = line->preferredWidth();
    // An underscore of no width keeps one.
    if (!(underscore > 0)) return;
    const double count = std::nearbyint(static_cast<double>(text->preferredWidth()) / underscore);  // halves to even
    if (count >= 2 && count < 100000) line->SetText(std::string(static_cast<size_t>(count), '_'));
}
