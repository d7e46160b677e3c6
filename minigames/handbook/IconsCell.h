#pragma once
// A handbook grid row whose children each show one entry.
#include <vector>

#include "foundation/ui/lists/SimpleCellView.h"
#include "game/data/TuJianConfig.h"

namespace UI {

class IconsCell : public SimpleCellView {
public:
    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void Init(const std::vector<TuJianDataPtr>& entries);
};

}  // namespace UI
