#pragma once
// What the two world mini-games' screens share: showing a node, the rules tip that grows open and
// shrinks shut, and the time bar's width.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace UI::LittleGameScreen {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

inline bool IsShown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// Shows the tip growing from nothing in 0.4 s.
inline void OpenTip(const engine::Ref<engine::GameObject>& tip) {
    if (!tip) return;
    tip->SetActive(true);
    engine::Transform* t = tip->transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Tweens::Scale(t, 1.0f, 0.4f);
}

// A hidden tip opens; a shown one shrinks in 0.4 s and then hides.
inline void ToggleTip(const engine::Ref<engine::GameObject>& tip) {
    if (!tip) return;
    if (!tip->activeSelf()) {
        OpenTip(tip);
        return;
    }
    engine::Transform* t = tip->transform();
    engine::Tweens::Kill(t);
    engine::Ref<engine::GameObject> ref = tip;
    engine::Tweens::Scale(t, 0.0f, 0.4f).OnComplete([ref] {
        if (engine::GameObject* o = ref.get()) o->SetActive(false);
    });
}

// The bar's width is `share` (0..1) of its parent's.
inline void SizeBar(engine::Image* bar, float share) {
    auto* rect = bar ? dynamic_cast<engine::RectTransform*>(bar->transform()) : nullptr;
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (!rect || !parent) return;
    rect->SetSizeDelta(engine::Vector2(parent->size().x * std::clamp(share, 0.0f, 1.0f), rect->sizeDelta().y));
}

}  // namespace UI::LittleGameScreen
