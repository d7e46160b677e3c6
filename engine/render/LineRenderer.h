#pragma once
// A line through points, as state: the game sets its points and tests read them (the picture of
// the line is not drawn).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class LineRenderer : public Behaviour {
public:
    bool useWorldSpace = true;
    float width = 4.0f;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    // Out of range: nothing happens.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;

    void Serialize(Fields& f) override;

private:
    std::vector<Vector3> positions_{2};
};

}  // namespace engine
