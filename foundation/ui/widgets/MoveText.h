#pragma once
// A marquee: with two identical tiles side by side in a horizontal layout, its object scrolls left
// without end, `speed` layout units a second (scaled time), one tile width and spacing per round.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

class MoveText : public engine::Behaviour {
public:
    float speed = 30;
    float _tileSize = 0;
    engine::Vector3 _startPos;
    bool _startMove = false;
    float _totalTime = 0;
    float _layoutSpacing = 0;
    engine::Ref<engine::RectTransform> _tileRectTransform;

    // Stops, goes back to the start and starts scrolling again after 1 s of real time (a start
    // still pending from an earlier call is dropped).
    void GetTileSize();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void CancelPendingStart();

    engine::RoutineHandle pendingStart_;
};
