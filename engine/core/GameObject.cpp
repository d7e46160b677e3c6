/*
 * Builds and holds the object tree: a parent's transform owns its child objects, a scene owns its
 * roots, and each object owns its components. CreateWith places a new object in the tree and
 * Attach adds components, waking behaviours at once if the object is active. Each object caches
 * its active state in the hierarchy, which RefreshActive brings up to date for a whole subtree
 * before any behaviour hears of it. Find relies on that cache to pass over inactive branches.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"

namespace engine {

// The transform goes in as the first component, which is what lets the destructor remove it last.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then the components newest first, the transform last.
    transform_->children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
    GameObject* go = owned.get();
    if (parent) {
        go->transform_->parent_ = parent;
        // A new object has no behaviours yet, so the active state is copied from the parent
        // without calling hooks.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        // Only roots are given a scene here; scene() climbs to the root to read it, so descendants
        // needn't be updated.
        go->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    return go;
}

Scene* GameObject::scene() const { return transform_->root()->gameObject()->scene_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_->parent();
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    bool now = parentActive && activeSelf_;
    // Nothing changes in effect when, for instance, activeSelf_ is switched under an inactive
    // parent, so no hook runs.
    if (now == activeInHierarchy_) return;
    // Held as references that read null after deletion, because a hook may destroy behaviours
    // still waiting in the list.
    std::vector<Ref<Behaviour>> changed;
    // Flags first, hooks after: a hook sees the whole subtree in its new state.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const Transform* p = go->transform_->parent();
        // A parent is popped before its children are pushed, so its flag is already the new one
        // when they read it.
        bool inherited = (go == this) ? parentActive : p->gameObject()->activeInHierarchy_;
        bool state = inherited && go->activeSelf_;
        // An unchanged object ends the walk on its branch: a child switched off itself stays
        // inactive, and so does everything below it.
        if (state == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = state;
        for (const auto& c : go->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) changed.emplace_back(b);
        }
        // Reverse push keeps the walk in sibling order.
        const auto& children = go->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    for (const Ref<Behaviour>& ref : changed) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // The list holds the state as collected; the handlers check activeInHierarchy again, in
        // case an earlier hook reversed the change.
        if (now) {
            b->HandleActivated();
        } else {
            b->HandleDeactivated();
        }
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of \"" + name() + "\" is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* raw = component.get();
    // Set before registration and activation, since HandleActivated and the hooks reach the object
    // through it.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (hooks & kIsBehaviour) {
        auto* b = static_cast<Behaviour*>(raw);
        // Translated into Runtime's own bits: 1 for Update, 2 for LateUpdate, 3 for both.
        uint8_t frameHooks = 0;
        if (hooks & kHasUpdate) frameHooks |= 1;
        if (hooks & kHasLateUpdate) frameHooks |= 2;
        detail::Runtime::Register(b, frameHooks);
        // Comes last because Awake may delete the component, after which b must not be touched. On
        // an inactive object Awake waits until RefreshActive reaches it.
        if (activeInHierarchy_) b->HandleActivated();
    }
}

void GameObject::DestroyNow() { detail::Runtime::DestroyGameObject(this); }

namespace {

// Searches depth first for an active object named `first` from which `rest` leads to an active
// object. A name match whose rest fails doesn't end the search: for "A/B", an A without a B is
// still searched below for another A.
bool MatchesBelow(GameObject* go, std::string_view first, std::string_view rest, GameObject*& found) {
    // An inactive object rules out its whole subtree, as nothing under it can be active.
    if (!go->activeInHierarchy()) return false;
    if (go->name() == first) {
        Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) {
            found = t->gameObject();
            return true;
        }
    }
    for (size_t i = 0; i < go->transform()->childCount(); ++i) {
        if (MatchesBelow(go->transform()->GetChild(i)->gameObject(), first, rest, found)) return true;
    }
    return false;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    size_t slash = path.find('/');
    // "/A/B/C" becomes first "A" and rest "B/C". Without a slash, find gives npos, so first takes
    // the whole path and rest stays empty.
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Covers "", "/" and paths such as "//A", which leave no first name.
    if (first.empty()) return nullptr;
    // The active scene comes first, so its objects win over persistent ones that match the same
    // path.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            GameObject* found = nullptr;
            if (anchored) {
                // Roots may share a name, so a root whose rest isn't found gives way to the next
                // one.
                if (!root->activeInHierarchy() || root->name() != first) continue;
                Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            } else if (MatchesBelow(root, first, rest, found)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
