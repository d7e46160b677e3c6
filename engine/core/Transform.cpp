/*
 * Arranges objects in a tree and converts between local and world space. World values are computed
 * on request by walking up parent_, so moving a parent needs no update of its children, but each
 * read costs more the deeper the object sits. The tree also carries ownership: a child is held by
 * its parent's children_ and a root by its scene's roots_, so changing the parent means moving the
 * owning pointer between lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace engine {

Transform::Transform() = default;

// Children go with their parent; GameObject's destructor clears them before its components.
Transform::~Transform() = default;

// For a root, scene_ must be set; SetParent keeps it null on children.
std::vector<std::unique_ptr<GameObject>>& Transform::OwningList() const {
    if (parent_) return parent_->children_;
    return gameObject()->scene_->roots_;
}

namespace {
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list, const GameObject* go) {
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}
// A zero scale collapses an axis; reading it back gives 0 rather than infinity.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

// Without worldPositionStays the local values are kept, so the object jumps along with its new
// parent's space.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent; either
    // case would close a loop and the walks up parent_ would not end.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("cannot move \"" + name() + "\" under itself or its own child \"" + parent->name() + "\"");
        return;
    }
    GameObject* go = gameObject();
    // The scene and the world values must be read before the move, while the old parent chain is
    // intact. An object that becomes a root stays in the scene it was in.
    Scene* scene = root()->gameObject()->scene_;
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    std::unique_ptr<GameObject> owned = TakeFrom(OwningList(), go);
    if (!owned) return;
    if (parent) {
        parent->children_.push_back(std::move(owned));
        parent_ = parent;
        go->scene_ = nullptr;
    } else {
        scene->roots_.push_back(std::move(owned));
        parent_ = nullptr;
        go->scene_ = scene;
    }
    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one;
        // Divides out the parent's scale: a world scale of 6 under a parent scale of 2 gives a
        // local 3.
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    go->RefreshActive();
}

Transform* Transform::GetChild(size_t index) const {
    return index < children_.size() ? children_[index]->transform() : nullptr;
}

// Walks one name per step and takes the first child that matches, without trying a later sibling
// of the same name if the rest fails. Empty steps are skipped, so "a//b" equals "a/b", and an
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name() == step) {
                next = child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// True for the transform itself as well as for any of its ancestors.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = OwningList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == gameObject()) return int(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = OwningList();
    int from = GetSiblingIndex();
    if (from < 0) return;
    // An index out of range goes to the nearest end.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    // The target counts positions after the removal: moving A from 0 to 2 in [A, B, C, D] leaves
    // [B, C, D], then gives [B, C, A, D].
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(int(OwningList().size()) - 1); }

std::string Transform::GetPath() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
    std::string path;
    // The chain was gathered from the leaf up, so it is read backwards to start at the root.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& rotation) {
    Quaternion local = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
    // Normalized so that rounding errors do not build up over repeated turns.
    localRotation_ = local.Normalized();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Applies scale, then rotation, then position, and hands the result up the chain. Unrotated, with
// scale 2 and position 10, a 3 becomes 16.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, point) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, starting from the outermost parent: (16 - 10) / 2 gives 3
// again. An axis with zero scale yields 0, so the original value there is lost.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, bool worldSpace) {
    SetPosition(position() + (worldSpace ? offset : TransformDirection(offset)));
}

// The order of the product picks the axes: the turn on the left acts about world axes, on the
// right about the object's own.
void Transform::Rotate(const Vector3& degrees, bool worldSpace) {
    const Quaternion turn = Quaternion::Euler(degrees);
    if (worldSpace) {
        SetRotation(turn * rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
