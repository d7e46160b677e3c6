#pragma once
// A fixed-length row of saved values of the flat store (one entry per index, "<name><index>"). An
// index outside the row is a caller's mistake that must not cost a save: reading it gives the
// default, writing it is dropped, and both are logged.
#include <array>
#include <cstddef>
#include <string>

#include "engine/services/Log.h"

namespace UI {

template <class T, size_t N>
class SavedArray {
public:
    SavedArray(const char* name, T def) : name_(name), default_(def) { values_.fill(def); }

    static constexpr int size() { return static_cast<int>(N); }
    const char* name() const { return name_; }
    const T& defaultValue() const { return default_; }

    T Get(int index) const {
        // A negative index turns into one far past the end, so one comparison checks both sides.
        const size_t i = static_cast<size_t>(index);
        if (i >= N) {
            ReportOutside(index, "read");
            return default_;
        }
        return values_[i];
    }
    T operator[](int index) const { return Get(index); }
    void Set(int index, T value) {
        const size_t i = static_cast<size_t>(index);
        if (i >= N) {
            ReportOutside(index, "write");
            return;
        }
        values_[i] = value;
    }
    // For the store's own loading and saving.
    T& At(size_t index) { return values_[index]; }

private:
    void ReportOutside(int index, const char* what) const {
        engine::Log::Error(std::string("[DataStorage] ") + what + " of " + name_ + "[" + std::to_string(index) +
                           "] outside 0.." + std::to_string(size() - 1) + (what[0] == 'r' ? ": default used" : ": dropped"));
    }

    const char* name_;
    T default_;
    std::array<T, N> values_;
};

}  // namespace UI
