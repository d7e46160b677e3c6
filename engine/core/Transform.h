#pragma once
// Place of a game object: its parent, its children in sibling order (the children are owned here),
// lookup by path, and its local position, rotation and scale; world values compose through the
// parents (each level scales, then rotates, then moves).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: a root of the scene it is in), as the last sibling.
    // `worldPositionStays` keeps the world position, rotation and scale (the local values change);
    // otherwise the local values stay. An object cannot become a child of itself or of its own
    // descendant (logged, nothing changes).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    size_t childCount() const { return children_.size(); }
    // Null when the index is out of range.
    Transform* GetChild(size_t index) const;
    // Descendant by a path of child names, "a/b/c"; the first child of a name wins, inactive
    // children included. Null when a step is missing; an empty path gives this transform.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    // True when this is `other` or lies below it.
    bool IsChildOf(const Transform* other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Names from the root down, joined with '/'.
    std::string GetPath() const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation.Normalized(); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the hierarchy (exact while no parent rotates a non-uniform scale).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    // Local point to world point and back; directions are rotated only.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    // Moves by `offset` along this transform's own axes, or along the world's.
    void Translate(const Vector3& offset, bool worldSpace = false);
    // Turns by Euler angles about this transform's own axes, or about the world's.
    void Rotate(const Vector3& degrees, bool worldSpace = false);
    // Turns so that forward points at `target` (world) with up as close to `worldUp` as it can be.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);

private:
    friend class GameObject;
    friend struct detail::Runtime;

    // The list that owns this transform's game object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwningList() const;

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
};

}  // namespace engine
