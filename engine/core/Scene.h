#pragma once
// A loaded scene: its name and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct Runtime;
}

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    size_t rootCount() const { return roots_.size(); }
    // The roots in order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend struct detail::Runtime;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
