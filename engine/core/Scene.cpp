#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Roots left here are deleted without hooks; the scene manager destroys them properly first.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) out.push_back(root.get());
    return out;
}

}  // namespace engine
