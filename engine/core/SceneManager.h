#pragma once
// Scenes are built by named builders registered in code. Loading a scene destroys the roots of the
// active scene (persistent roots, moved away by DontDestroyOnLoad, stay), makes a new active scene,
// runs its builder and then the scene-loaded listeners. A load asked for during a frame happens at
// the end of that frame; outside a frame, at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

// A background scene load. Its progress rises to 0.9 while loading and stays there until activation
// is allowed; the scene then activates at the end of a frame and progress becomes 1.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool isDone_ = false;
    bool allowSceneActivation_ = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;

    // Registers (or replaces) the builder of a scene name.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // False (logged) for a name with no builder.
    static bool LoadScene(std::string_view name);
    // Null (logged) for a name with no builder. Loads run one after another, in the order asked.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    // Holds the roots kept by DontDestroyOnLoad.
    static Scene& PersistentScene();

    // Called after each load with the new active scene. Returns an id for removal.
    static int AddSceneLoadedListener(std::function<void(Scene& scene)> listener);
    static void RemoveSceneLoadedListener(int id);

private:
    friend class Application;
    // End-of-frame step of the frame loop.
    static void ProcessLoads();
    // Destroys every scene's roots, cancels pending loads and forgets listeners (builders stay).
    static void Reset();
    static void Activate(const std::string& name);
};

}  // namespace engine
