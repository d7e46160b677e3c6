/*
 * Swaps the active scene for one made by a registered builder. Requests wait in two queues, plain
 * and asynchronous, and both end in Activate, which destroys the old roots, creates the new scene,
 * runs the builder and tells the listeners. The activating flag keeps loads from nesting: a load
 * requested by a hook, builder or listener is queued until the current one has finished.
 */
#include "engine/core/SceneManager.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

struct State {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::deque<std::string> pendingLoads;
    std::deque<std::shared_ptr<AsyncOperation>> asyncLoads;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
    int nextListener = 1;
    bool activating = false;
};

State& state() {
    // Never destroyed: objects left at exit may still reach it from their destructors.
    static State* s = new State;
    return *s;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) { state().builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) { return state().builders.find(name) != state().builders.end(); }

// True means the load was accepted, not that it has run or that its builder succeeded; a failing
// builder is only logged.
bool SceneManager::LoadScene(std::string_view name) {
    State& s = state();
    if (!HasScene(name)) {
        Log::Error("scene \"" + std::string(name) + "\" is not registered");
        return false;
    }
    s.pendingLoads.emplace_back(name);
    if (detail::Runtime::InFrame() || s.activating) return true;
    // Loops because the activated scene may itself ask for a load, which lands in this queue.
    while (!s.pendingLoads.empty()) {
        std::string next = std::move(s.pendingLoads.front());
        s.pendingLoads.pop_front();
        Activate(next);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene \"" + std::string(name) + "\" is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    state().asyncLoads.push_back(op);
    return op;
}

// The reference holds until the next load or Reset replaces the scene, whereas the persistent
// scene stays the same object.
Scene& SceneManager::GetActiveScene() { return *state().active; }

Scene& SceneManager::PersistentScene() { return *state().persistent; }

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    State& s = state();
    s.listeners.emplace_back(s.nextListener, std::move(listener));
    // Ids keep counting up across Reset, so an old id does not remove a newer listener.
    return s.nextListener++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& list = state().listeners;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::Activate(const std::string& name) {
    State& s = state();
    s.activating = true;
    // Hooks run here still see the old scene as the active one.
    detail::Runtime::DestroyRoots(*s.active);
    s.active = std::make_unique<Scene>(name);
    auto it = s.builders.find(name);
    // A name registered with an empty function passes HasScene and loads as an empty scene.
    if (it != s.builders.end() && it->second) {
        Builder builder = it->second;  // a builder may register scenes
        try {
            builder(*s.active);
        } catch (...) {
            Log::Error("building scene \"" + name + "\" failed: " + detail::DescribeException(std::current_exception()));
        }
    }
    // Iterates over a copy, so listeners may add or remove others; one removed during the round is
    // still called in it.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) {
        try {
            listener(*s.active);
        } catch (...) {
            Log::Error("scene-loaded listener of \"" + name +
                       "\" failed: " + detail::DescribeException(std::current_exception()));
        }
    }
    s.activating = false;
}

// Runs all plain loads, then at most one asynchronous load. One that waits for permission holds
// back those queued behind it.
void SceneManager::ProcessLoads() {
    State& s = state();
    while (!s.pendingLoads.empty()) {
        std::string name = std::move(s.pendingLoads.front());
        s.pendingLoads.pop_front();
        Activate(name);
    }
    if (!s.asyncLoads.empty()) {
        std::shared_ptr<AsyncOperation> op = s.asyncLoads.front();
        // Building a scene is immediate here, so "loading" completes in one frame; activation then
        // waits for permission, as the loading screen expects.
        if (op->progress_ < 0.9f) op->progress_ = 0.9f;
        if (op->allowSceneActivation_) {
            // Popped before activation; the local op keeps the operation, and the name passed by
            // reference, alive. Until Activate returns, progress still reads 0.9.
            s.asyncLoads.pop_front();
            Activate(op->sceneName_);
            op->progress_ = 1.0f;
            op->isDone_ = true;
        }
    }
}

// Cancelled operations that callers still hold stay undone.
void SceneManager::Reset() {
    State& s = state();
    s.pendingLoads.clear();
    s.asyncLoads.clear();
    s.listeners.clear();
    detail::Runtime::DestroyRoots(*s.active);
    detail::Runtime::DestroyRoots(*s.persistent);
    s.active = std::make_unique<Scene>("");
}

}  // namespace engine
