#pragma once
// A list of listeners that a control raises (a button's click, a toggle's change). Listeners are
// removed by the id AddListener returned. A listener that throws is logged and the others still run;
// listeners added or removed while the event runs take effect from the next raise.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.push_back(Entry{nextId_, std::make_shared<Listener>(std::move(listener))});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;  // removed by an earlier listener
            try {
                (*e.fn)(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("UI event listener failed: ") + error.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(int id) const {
        for (const Entry& e : listeners_) {
            if (e.id == id) return true;
        }
        return false;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
