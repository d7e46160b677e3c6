#pragma once
// An observable value: every assignment of Value raises OnValueChange(old, new), also when the value
// did not change. Listeners run in the order they were added, after the value is stored.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Util::Core::Data {

template <typename T>
class EventData {
public:
    using Handler = std::function<void(const T& oldValue, const T& newValue)>;

    // The listeners of value changes. A listener added or removed while they run takes effect from
    // the next change.
    class ValueChangeEvent {
    public:
        // Returns an id for Remove.
        size_t Add(Handler handler) {
            handlers_.push_back({++lastId_, std::move(handler)});
            return lastId_;
        }
        bool Remove(size_t id) {
            for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
                if (it->first == id) {
                    handlers_.erase(it);
                    return true;
                }
            }
            return false;
        }
        void Clear() { handlers_.clear(); }
        bool Empty() const { return handlers_.empty(); }

    private:
        friend class EventData;
        void Raise(const T& oldValue, const T& newValue) const {
            auto handlers = handlers_;
            for (const auto& entry : handlers) entry.second(oldValue, newValue);
        }

        std::vector<std::pair<size_t, Handler>> handlers_;
        size_t lastId_ = 0;
    };

    EventData() = default;
    virtual ~EventData() = default;
    EventData(const EventData&) = delete;
    EventData& operator=(const EventData&) = delete;

    const T& Value() const { return _value; }
    virtual void SetValue(T value) { Assign(std::move(value)); }

    ValueChangeEvent OnValueChange;

protected:
    // Stores the value, then tells the listeners.
    void Assign(T value) {
        T old = std::exchange(_value, std::move(value));
        if (!OnValueChange.Empty()) OnValueChange.Raise(old, _value);
    }

    T _value{};
};

}  // namespace Util::Core::Data
