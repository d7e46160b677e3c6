#pragma once
// Weighted random pick: each item is drawn with a chance proportional to its weight.
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace UI::Scripts::Util::Core {

template <class T>
class RandomBuilder {
public:
    // config: items and their weights, in order. Items of weight 0 are never drawn. A negative
    // weight, or weights summing beyond a 32-bit int, throw std::invalid_argument.
    explicit RandomBuilder(const std::vector<std::pair<T, int32_t>>& config,
                           engine::Random& random = engine::Random::Default())
        : random_(&random) {
        int64_t total = 0;
        for (const auto& [item, weight] : config) {
            if (weight < 0) {
                throw std::invalid_argument("[RandomBuilder] negative weight " + std::to_string(weight));
            }
            if (weight == 0) continue;
            total += weight;
            if (total > std::numeric_limits<int32_t>::max()) {
                throw std::invalid_argument("[RandomBuilder] weights sum beyond the 32-bit range");
            }
            _axis.emplace(static_cast<int32_t>(total), item);
        }
        _maxPoint = static_cast<int32_t>(total);
    }

    // Draws a point uniformly in [0, total) and returns its item. Throws std::logic_error "产生器逻辑出错"
    // when there is nothing to draw (no item of positive weight).
    const T& GetNext() { return ItemAt(_maxPoint > 0 ? random_->Range(0, _maxPoint) : 0); }
    // The item of the point a: the first entry whose running total k has previous total <= a < k.
    const T& ItemAt(int32_t a) const {
        if (a >= 0) {
            auto it = _axis.upper_bound(a);
            if (it != _axis.end()) return it->second;
        }
        throw std::logic_error("产生器逻辑出错");
    }
    int32_t maxPoint() const { return _maxPoint; }

private:
    std::map<int32_t, T> _axis;  // running total after the item -> item
    int32_t _maxPoint = 0;
    engine::Random* random_;
};

}  // namespace UI::Scripts::Util::Core
