#include "engine/ui/UIScript.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Describe(RectTransform* node) {
    GameObject* go = node->gameObject();
    std::string line = node->GetPath();
    if (!go->activeInHierarchy()) return line + " inactive";
    for (size_t i = 0; i < go->componentCount(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i));
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* text = dynamic_cast<Text*>(b)) {
            line += " text=" + Quote(text->shownText());
        } else if (auto* image = dynamic_cast<Image*>(b)) {
            line += " image=" + (image->sprite() ? image->spriteName() : std::string("none"));
            if (image->type() == Image::Type::Filled) line += " fill=" + Number(image->fillAmount());
        } else if (auto* raw = dynamic_cast<RawImage*>(b)) {
            line += " raw=" + (raw->texture().empty() ? std::string("none") : raw->texture());
        } else if (auto* toggle = dynamic_cast<Toggle*>(b)) {
            line += std::string(" toggle=") + (toggle->isOn() ? "on" : "off");
            if (!toggle->IsInteractable()) line += "(disabled)";
        } else if (auto* slider = dynamic_cast<Slider*>(b)) {
            line += " slider=" + Number(slider->value());
        } else if (auto* input = dynamic_cast<InputField*>(b)) {
            line += " input=" + Quote(input->text());
        } else if (auto* button = dynamic_cast<Button*>(b)) {
            line += std::string(" button=") + (button->IsInteractable() ? "interactable" : "disabled");
        } else if (auto* group = dynamic_cast<CanvasGroup*>(b)) {
            if (group->alpha() < 1) line += " alpha=" + Number(group->alpha());
        }
    }
    return line;
}

GameObject* FindInRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* FindBySuffix(Transform* t, std::string_view suffix) {
    const std::string p = t->GetPath();
    if (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        p[p.size() - suffix.size() - 1] == '/') {
        return t->gameObject();
    }
    for (size_t i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindBySuffix(t->GetChild(i), suffix)) return found;
    }
    return nullptr;
}

bool Related(GameObject* a, GameObject* b) {
    return a == b || a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

}  // namespace

std::string DragResult::ToString() const { return dragged ? "dragged " + target : "not dragged: " + reason; }

std::string TapResult::ToString() const { return clicked ? "clicked " + target : "not clicked: " + reason; }

std::string UIScript::Dump() {
    Canvas::ForceUpdateCanvases();
    std::string out;
    ui_detail::VisitShown([&](RectTransform* node, int) { out += Describe(node) + "\n"; });
    return out;
}

GameObject* UIScript::FindNode(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    for (GameObject* g : SceneManager::PersistentScene().GetRootGameObjects()) roots.push_back(g);
    if (GameObject* exact = FindInRoots(roots, path)) return exact;
    for (GameObject* root : roots) {
        if (GameObject* found = FindBySuffix(root->transform(), path)) return found;
    }
    return nullptr;
}

namespace {

// The rectangle of the active UI node at `path`; null with the reason when there is none.
RectTransform* ShownNode(std::string_view path, std::string& reason) {
    GameObject* node = UIScript::FindNode(path);
    if (!node) {
        reason = "not found";
        return nullptr;
    }
    if (!node->activeInHierarchy()) {
        reason = "not active";
        return nullptr;
    }
    auto* rt = dynamic_cast<RectTransform*>(node->transform());
    if (!rt) reason = "not a UI node";
    return rt;
}

}  // namespace

DragResult UIScript::Drag(std::string_view path, Vector2 delta) {
    DragResult result;
    RectTransform* rt = ShownNode(path, result.reason);
    if (!rt) return result;
    GameObject* node = rt->gameObject();
    Canvas::ForceUpdateCanvases();
    const Vector2 centre = rt->worldCenter();
    GameObject* hit = EventSystem::Raycast(centre).gameObject;
    GameObject* dragged = EventSystem::GetEventHandler<IDragHandler>(hit);
    if (!hit) {
        result.reason = "nothing to drag at (" + Number(centre.x) + ", " + Number(centre.y) + ")";
        return result;
    }
    if (!Related(hit, node)) {
        result.reason = "covered by " + hit->transform()->GetPath();
        return result;
    }
    if (!dragged) {
        result.reason = "takes no drags";
        return result;
    }
    const float length = delta.Magnitude();
    const Vector2 step = length > 0 ? delta * ((EventSystem::dragThreshold() + 1) / length) : Vector2::zero;
    result.target = dragged->transform()->GetPath();
    EventSystem::Press(kTapPointer, centre);
    EventSystem::Move(kTapPointer, centre + step);
    EventSystem::Move(kTapPointer, centre + step + delta);
    EventSystem::Release(kTapPointer, centre + step + delta);
    result.dragged = length > 0;
    if (!result.dragged) result.reason = "no movement";
    return result;
}

TapResult UIScript::Tap(std::string_view path) {
    TapResult result;
    RectTransform* rt = ShownNode(path, result.reason);
    if (!rt) return result;
    GameObject* node = rt->gameObject();
    Canvas::ForceUpdateCanvases();
    const Vector2 centre = rt->worldCenter();
    GameObject* hit = EventSystem::Raycast(centre).gameObject;
    GameObject* clickable = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    Selectable* control = clickable ? clickable->GetComponent<Selectable>() : nullptr;
    const bool interactable = !control || control->IsInteractable();
    Ref<GameObject> clickableRef(clickable);

    // Each tap is a single click, however soon it follows the last one.
    EventSystem::ForgetPointer(kTapPointer);
    EventSystem::Press(kTapPointer, centre);
    EventSystem::Release(kTapPointer, centre);

    if (!hit) {
        result.reason = "nothing to tap at (" + Number(centre.x) + ", " + Number(centre.y) + ")";
    } else if (!Related(hit, node)) {
        result.reason = "covered by " + hit->transform()->GetPath();
    } else if (!clickable) {
        result.reason = "takes no taps";
    } else if (!Related(clickable, node)) {
        result.reason = "covered by " + clickable->transform()->GetPath();
    } else if (!interactable) {
        result.reason = "not interactable";
    } else if (!clickableRef || EventSystem::lastClickTarget() != clickableRef.get()) {
        result.reason = "the click did not reach it";
    } else {
        result.clicked = true;
        result.target = clickable->transform()->GetPath();
    }
    return result;
}

}  // namespace engine
