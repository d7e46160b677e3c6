#pragma once
// One part of a map area: the land objects that appear when the part is unlocked, and where the
// camera looks when it is revealed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AreaPart;

class PartDetail : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PartFocusCenter;
    std::vector<engine::Ref<engine::GameObject>> _landObjs;

    bool IsUnlock() const { return _isLandActive; }
    // Shows the part's land objects and marks it unlocked.
    void ShowLand();
    // The focus centre's transform; the part's own without one.
    engine::Transform* FocusTransform();

    void Serialize(engine::Fields& f) override;

    bool _isLandActive = false;
    engine::Ref<AreaPart> _areaPart;
};
