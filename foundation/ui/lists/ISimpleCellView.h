#pragma once
// What a list row does with one item of a plain list. The list is the caller's: the adapters keep
// the list object and read it whenever a row is bound, so later changes show at the next rebind.
#include <any>
#include <memory>
#include <vector>

namespace engine {
struct RecyclingCell;
}

// The items a list shows, untyped; each row casts its item to its own record type.
using SimpleDataList = std::vector<std::any>;

class ISimpleCellView {
public:
    virtual ~ISimpleCellView() = default;
    // `holder` is the grid's cell holder, or null when a fitter list calls; rows must not depend on it.
    virtual void UpdateCell(engine::RecyclingCell* holder, const std::any& data) = 0;
};
