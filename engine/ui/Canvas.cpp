/*
 * Keeps one process-wide registry of enabled canvases, along with the screen size and sorting
 * layer list they share, and combines canvas group settings up a parent chain. A canvas joins the
 * registry in OnEnable, which also stamps it with a rising sequence number, and leaves it in
 * OnDisable; RootCanvases filters and sorts that registry into draw order. Group queries cache
 * nothing: they climb from the object at each call, so a new alpha or raycast flag counts at the
 * next query, while a new interactable flag is pushed to the selectables below.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

struct State {
    Vector2 screen{1080, 1920};
    std::vector<std::string> layers{"Default"};
    std::vector<Ref<Canvas>> canvases;  // handles: a subclass that skips OnDisable leaves no dangling entry
    uint64_t sequence = 0;
};

State& state() {
    // Allocated on first use and never freed, so a canvas torn down during static destruction
    // still finds it.
    static auto* s = new State;
    return *s;
}

// Walks the enabled groups from the object up; fn returns false to stop.
template <class Fn>
void ForGroups(const GameObject* object, Fn&& fn) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        // A group that ignores its parents ends the walk only after the other groups on the same
        // object were visited, hence a flag and not a return.
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

int Canvas::sortingLayerIndex() const {
    const auto& layers = state().layers;
    auto it = std::find(layers.begin(), layers.end(), sortingLayerName_);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (c->isActiveAndEnabled()) return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    // Each enabled canvas further up overwrites the result, so the topmost one wins; with none
    // above, the canvas is its own root.
    Canvas* root = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (c->isActiveAndEnabled()) root = c;
        }
    }
    return root;
}

Vector2 Canvas::screenSize() { return state().screen; }

void Canvas::SetScreenSize(Vector2 size) {
    state().screen = Vector2(std::max(1.0f, size.x), std::max(1.0f, size.y));
    RectTransform::SizesChanged();
}

void Canvas::SetSortingLayers(std::vector<std::string> names) {
    // The list is never left empty, so index 0, the fallback for unknown names, always refers to a
    // layer.
    if (names.empty()) names.push_back("Default");
    state().layers = std::move(names);
}

const std::vector<std::string>& Canvas::sortingLayers() { return state().layers; }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : state().canvases) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // With layers {"Default", "Top"}, a canvas in "Top" with order 0 comes after one in "Default"
    // with order 50, because the layer is compared first.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
        if (la != lb) return la < lb;
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->enableSequence() < b->enableSequence();
    });
    return roots;
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : state().canvases) {
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::RebuildAll(); }

void Canvas::Awake() {
    // A root canvas fills the screen.
    RectTransform* rt = rectTransform();
    if (rt && !dynamic_cast<RectTransform*>(transform()->parent())) rt->Stretch();
}

void Canvas::OnEnable() {
    EventSystem::Install();
    enableSequence_ = ++state().sequence;
    // Dropping its own entry first keeps a canvas listed once and moves it to the end when enabled
    // again, so the registry stays in enable order. Dead handles go in the same pass.
    std::erase_if(state().canvases, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
    state().canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(state().canvases, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::Serialize(Fields& f) {
    f("sortingOrder", sortingOrder_);
    f("overrideSorting", overrideSorting_);
    f("sortingLayerName", sortingLayerName_);
}

// --- CanvasGroup ---

void CanvasGroup::Serialize(Fields& f) {
    f("alpha", alpha_);
    f("interactable", interactable_);
    f("blocksRaycasts", blocksRaycasts_);
    f("ignoreParentGroups", ignoreParentGroups_);
    // Reading writes the field directly, so the value goes through the setter to be clamped: a
    // stored 1.5 becomes 1.
    if (f.reading()) SetAlpha(alpha_);
}

void CanvasGroup::SetAlpha(float value) { alpha_ = std::clamp(value, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A disabled group has no say in AllowsInteraction, so nothing below changes; OnEnable
    // refreshes the subtree later.
    if (isActiveAndEnabled()) Selectable::RefreshStatesBelow(gameObject());
}

void CanvasGroup::OnEnable() { Selectable::RefreshStatesBelow(gameObject()); }

void CanvasGroup::OnDisable() { Selectable::RefreshStatesBelow(gameObject()); }

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) {
        // Groups of 0.5 and 0.4 on the path give 0.2.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        // One refusal decides the answer, and returning false ends the climb.
        if (!g.interactable()) allowed = false;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts()) allowed = false;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
