#pragma once
// Place of a game object in the hierarchy: its parent, its children in sibling order (the children
// are owned here) and lookup by path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: a root of the scene it is in), as the last sibling.
    // `worldPositionStays` keeps the world placement once placement values exist; an object cannot
    // become a child of itself or of its own descendant (logged, nothing changes).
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

private:
    friend class GameObject;
    friend struct detail::Runtime;

    // The list that owns this transform's game object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwningList() const;

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
