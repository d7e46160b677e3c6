/*
 * Gives a script a text view of the UI and lets it tap or drag nodes named by path. FindNode
 * resolves a path over the active scene's roots, then the persistent scene's, and Tap and Drag
 * start from it; Dump prints the same "[i]" indices that it parses. Both gestures update the
 * canvases and raycast at the rectangle's centre. Drag gives up before pressing when the node is
 * covered, while Tap presses whatever is there and judges afterwards. A node without a rectangle
 * goes to TapWorld, which injects a touch and runs a frame.
 */
#include "engine/ui/UIScript.h"

#include <cstdio>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITree.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {

// Counts characters rather than bytes: a UTF-8 continuation byte has the top bits 10 and is
// skipped. "é" is the bytes C3 A9 and counts as 1, so a masked password gets one star for it.
size_t CodePointCount(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Escapes line breaks and quotes so that a text value stays on its node's line in the dump and its
// closing quote can be told apart. The backslash is escaped too, or a typed \n would read the same
// as a real line break.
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

// The index of a shown node among its shown siblings of the same name, when it has any; -1 else.
int ShownSiblingIndex(const Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return -1;
    const Transform* parent = t->parent();
    std::vector<GameObject*> roots;
    // A root has no parent to list its siblings, so the roots of both scenes stand in for them.
    // FindNode joins them in the same order, active scene first, so a root's printed index leads
    // back to the same root.
    if (!parent) {
        roots = SceneManager::GetActiveScene().GetRootGameObjects();
        for (GameObject* g : SceneManager::PersistentScene().GetRootGameObjects()) roots.push_back(g);
    }
    const size_t count = parent ? parent->childCount() : roots.size();
    int index = -1;
    int same = 0;
    for (size_t i = 0; i < count; ++i) {
        const Transform* sibling = parent ? parent->GetChild(i) : roots[i]->transform();
        if (sibling->gameObject()->name() != t->gameObject()->name() ||
            !sibling->gameObject()->activeInHierarchy()) {
            continue;
        }
        // For the children Row, a hidden Row and another Row, the first gets 0 and the last gets
        // 1, as the hidden one doesn't raise the count. The loop runs on after the match because
        // the final count decides whether an index is needed.
        if (sibling == t) index = same;
        ++same;
    }
    return same > 1 ? index : -1;
}

// The node's path with "[i]" after each step that has shown siblings of the same name.
std::string IndexedPath(const Transform* t) {
    std::string path;
    for (; t; t = t->parent()) {
        std::string step = t->gameObject()->name();
        if (const int index = ShownSiblingIndex(t); index >= 0) step += "[" + std::to_string(index) + "]";
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// The name is a view into the path given to ParseSteps, so that text must outlive the steps.
struct PathStep {
    std::string_view name;
    int index = -1;  // -1: the first of that name, shown or not
};

// Splits "A/B[2]/C" into its steps; false when a step's index is malformed.
bool ParseSteps(std::string_view path, std::vector<PathStep>& steps) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        PathStep parsed{step};
        if (!step.empty() && step.back() == ']') {
            const size_t open = step.rfind('[');
            if (open == std::string_view::npos) return false;
            // For "Row[12]" the bracket is at 3 and the size is 7, so 7 - 3 - 2 = 2 digits are
            // taken. The step ends in "]", so the bracket lies before the last character and the
            // length can't drop below zero.
            const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
            // Six digits keep the value at 999999 or less, well inside an int.
            if (digits.empty() || digits.size() > 6) return false;
            int value = 0;
            for (char c : digits) {
                if (c < '0' || c > '9') return false;
                value = value * 10 + (c - '0');
            }
            parsed.name = step.substr(0, open);
            parsed.index = value;
        }
        steps.push_back(parsed);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return !steps.empty();
}

bool HasIndex(const std::vector<PathStep>& steps) {
    for (const PathStep& s : steps) {
        if (s.index >= 0) return true;
    }
    return false;
}

// The child of `parent` (a root when null) that a step names.
Transform* StepChild(const std::vector<Transform*>& candidates, const PathStep& step) {
    int shown = 0;
    for (Transform* t : candidates) {
        if (t->gameObject()->name() != step.name) continue;
        if (step.index < 0) return t;
        if (!t->gameObject()->activeInHierarchy()) continue;
        // Row[1] among Row, a hidden Row and a third Row gives the third, as the hidden one isn't
        // counted. ShownSiblingIndex counts the same way, and the two must agree for dumped paths
        // to be usable.
        if (shown++ == step.index) return t;
    }
    return nullptr;
}

std::vector<Transform*> Children(const Transform* t) {
    std::vector<Transform*> out;
    for (size_t i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
}

// Takes one child per step from `next` on, without going back to try another of the same name. A
// null start or an unmatched step gives null; with no steps left the start itself is returned.
GameObject* Descend(Transform* from, const std::vector<PathStep>& steps, size_t next) {
    for (; from && next < steps.size(); ++next) from = StepChild(Children(from), steps[next]);
    return from ? from->gameObject() : nullptr;
}

// Whether `t` is the node the step names among its siblings.
bool MatchesStep(Transform* t, const PathStep& step) {
    if (t->gameObject()->name() != step.name) return false;
    if (step.index < 0) return true;
    const Transform* parent = t->parent();
    // An indexed root can't be checked here, as its siblings aren't reachable through a parent.
    // FindNode resolves the roots itself and begins this search at their children.
    if (!parent) return false;
    return StepChild(Children(parent), step) == t;
}

GameObject* FindIndexedBelow(Transform* t, const std::vector<PathStep>& steps) {
    if (MatchesStep(t, steps[0])) {
        // A node can match the first step and still lack the rest below it, so a failed descent
        // goes on to its children instead of ending the search.
        if (GameObject* found = Descend(t, steps, 1)) return found;
    }
    for (size_t i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindIndexedBelow(t->GetChild(i), steps)) return found;
    }
    return nullptr;
}

std::string Describe(RectTransform* node) {
    GameObject* go = node->gameObject();
    std::string line = IndexedPath(node);
    if (!go->activeInHierarchy()) return line + " inactive";
    // The loop doesn't stop at the first mark, so a node with an Image and a Button gets both "
    // image=" and " button=" on its line, in component order. Disabled components add nothing.
    for (size_t i = 0; i < go->componentCount(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i));
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* text = dynamic_cast<Text*>(b)) {
            line += " text=" + Quote(text->shownText());
        } else if (auto* image = dynamic_cast<Image*>(b)) {
            line += " image=" + (image->sprite() ? image->spriteName() : std::string("none"));
            if (!image->material().empty()) line += " material=" + image->material();
            if (image->type() == Image::Type::Filled) line += " fill=" + Number(image->fillAmount());
        } else if (auto* raw = dynamic_cast<RawImage*>(b)) {
            if (const auto& t = raw->runtimeTexture()) {
                line += " raw=" + (t->name().empty() ? std::string("texture") : t->name()) + "(" +
                        std::to_string(t->width()) + "x" + std::to_string(t->height()) + ")";
            } else {
                line += " raw=" + (raw->texture().empty() ? std::string("none") : raw->texture());
            }
        } else if (auto* toggle = dynamic_cast<Toggle*>(b)) {
            line += std::string(" toggle=") + (toggle->isOn() ? "on" : "off");
            if (!toggle->IsInteractable()) line += "(disabled)";
        } else if (auto* slider = dynamic_cast<Slider*>(b)) {
            line += " slider=" + Number(slider->value());
        } else if (auto* input = dynamic_cast<InputField*>(b)) {
            // A password is never printed: a mark a character.
            line += " input=" + Quote(input->contentType() == InputField::ContentType::Password
                                          ? std::string(CodePointCount(input->text()), '*')
                                          : input->text());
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
    // The character before the match must be a slash, so "Shop/Close" fits "Canvas/Shop/Close" (17
    // - 10 - 1 = 6, the slash) but not "Canvas/MyShop/Close". Asking for a longer path first keeps
    // that index from wrapping below zero; an equal path has been tried by FindInRoots before.
    if (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        p[p.size() - suffix.size() - 1] == '/') {
        return t->gameObject();
    }
    for (size_t i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindBySuffix(t->GetChild(i), suffix)) return found;
    }
    return nullptr;
}

// A raycast may hit a label inside the wanted button or a parent that holds the graphic, so a node
// above or below counts as the same target. Siblings don't.
bool Related(GameObject* a, GameObject* b) {
    return a == b || a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

}  // namespace

std::string DragResult::ToString() const { return dragged ? "dragged " + target : "not dragged: " + reason; }

std::string TapResult::ToString() const {
    if (!clicked) return "not clicked: " + reason;
    if (world) return "tapped " + target + " at (" + Number(at.x) + ", " + Number(at.y) + ")";
    return "clicked " + target;
}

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
    std::vector<PathStep> steps;
    if (!ParseSteps(path, steps)) return nullptr;
    if (HasIndex(steps)) {
        // From a root first, then anywhere below one, as for plain paths.
        std::vector<Transform*> rootTransforms;
        for (GameObject* root : roots) rootTransforms.push_back(root->transform());
        if (GameObject* exact = Descend(StepChild(rootTransforms, steps[0]), steps, 1)) return exact;
        for (GameObject* root : roots) {
            for (size_t i = 0; i < root->transform()->childCount(); ++i) {
                if (GameObject* found = FindIndexedBelow(root->transform()->GetChild(i), steps)) return found;
            }
        }
        return nullptr;
    }
    // A full path from a root wins over a suffix match, even when the suffix match lies under an
    // earlier root.
    if (GameObject* exact = FindInRoots(roots, path)) return exact;
    for (GameObject* root : roots) {
        if (GameObject* found = FindBySuffix(root->transform(), path)) return found;
    }
    return nullptr;
}

namespace {

// The active node at `path`; null with the reason when there is none.
GameObject* ActiveNode(std::string_view path, std::string& reason) {
    GameObject* node = UIScript::FindNode(path);
    if (!node) {
        reason = "not found";
        return nullptr;
    }
    if (!node->activeInHierarchy()) {
        reason = "not active";
        return nullptr;
    }
    return node;
}

// The rectangle of the active UI node at `path`; null with the reason when there is none.
RectTransform* ShownNode(std::string_view path, std::string& reason) {
    GameObject* node = ActiveNode(path, reason);
    if (!node) return nullptr;
    auto* rt = dynamic_cast<RectTransform*>(node->transform());
    if (!rt) reason = "not a UI node";
    return rt;
}

// The collider a world tap aims at: the object's own enabled one, else the first below it.
Collider* TapCollider(GameObject* node) {
    for (Collider* c : node->GetComponents<Collider>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    for (Collider* c : node->GetComponentsInChildren<Collider>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

// A frame of the loop between the finger going down and up; the script runner's own rate.
constexpr double kWorldTapFrame = 1.0 / 60.0;

TapResult TapWorld(GameObject* node) {
    TapResult result;
    Collider* collider = TapCollider(node);
    if (!collider) {
        result.reason = node->transform()->GetPath() + " has no collider to tap";
        return result;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        result.reason = "no main camera shows " + node->transform()->GetPath();
        return result;
    }
    const Vector3 screen = camera->WorldToScreenPoint(collider->WorldCenter());
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // Written as the negation of the accepted range so that a NaN coordinate is refused too. The
    // far edges are outside: with a width of 1280, x = 1279.5 passes and 1280 doesn't.
    if (!(screen.z >= camera->nearClipPlane && screen.z <= camera->farClipPlane && screen.x >= 0 &&
          screen.x < width && screen.y >= 0 && screen.y < height)) {
        result.reason = node->transform()->GetPath() + " is off the screen (at " + Number(screen.x) + ", " +
                        Number(screen.y) + ", depth " + Number(screen.z) + ")";
        return result;
    }
    const Vector2 at = Camera::ScreenToPointer(Vector2(screen.x, screen.y));
    Canvas::ForceUpdateCanvases();
    if (GameObject* over = EventSystem::Raycast(at).gameObject) {
        result.reason = node->transform()->GetPath() + " is under " + over->transform()->GetPath();
        return result;
    }
    // The path before the frame: the press may destroy what it tapped (a heart taken, a button spent).
    result.target = node->transform()->GetPath();
    Input::InjectTouch(UIScript::kWorldTapFinger, TouchPhase::Began, at);
    // Runs the game loop inside this call so that the press is handled before the release is
    // queued. Node, collider and camera may be gone afterwards, so nothing below may use them.
    Application::Frame(kWorldTapFrame);
    Input::InjectTouch(UIScript::kWorldTapFinger, TouchPhase::Ended, at);
    result.clicked = true;
    result.world = true;
    result.at = at;
    return result;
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
    // These checks come before Press, so a drag refused here sends no events.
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
    // With a threshold of 10 and delta (30, 40) the length is 50, so step is delta * 11 / 50 =
    // (6.6, 8.8), one unit past the threshold. The second move adds the full delta. The guard
    // avoids dividing by zero; a zero delta still presses and releases but is reported as no
    // movement.
    const Vector2 step = length > 0 ? delta * ((EventSystem::dragThreshold() + 1) / length) : Vector2::zero;
    // Read before the events, whose handlers may destroy the object.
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
    GameObject* node = ActiveNode(path, result.reason);
    if (!node) return result;
    auto* rt = dynamic_cast<RectTransform*>(node->transform());
    if (!rt) return TapWorld(node);
    Canvas::ForceUpdateCanvases();
    const Vector2 centre = rt->worldCenter();
    GameObject* hit = EventSystem::Raycast(centre).gameObject;
    GameObject* clickable = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    Selectable* control = clickable ? clickable->GetComponent<Selectable>() : nullptr;
    // Read before the press, because the click itself may disable the control, and a good tap
    // would then be reported as not interactable. A handler without a Selectable counts as
    // interactable.
    const bool interactable = !control || control->IsInteractable();
    // Held across the events so that the test after them can tell whether the click destroyed its
    // target.
    Ref<GameObject> clickableRef(clickable);

    // Each tap is a single click, however soon it follows the last one.
    EventSystem::ForgetPointer(kTapPointer);
    EventSystem::Press(kTapPointer, centre);
    EventSystem::Release(kTapPointer, centre);

    // The events have already gone to whatever lies at the centre, as with a finger; this chain
    // just decides what to report. The first failing test gives the reason, so the order runs from
    // nothing hit, through covered, to a click that went elsewhere.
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
