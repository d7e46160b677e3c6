/*
 * Scrolls by taking the travelled distance modulo one tile and subtracting it from the position
 * recorded in Awake. Nothing moves until GetTileSize has measured the tile and its delayed start
 * has set `_startMove`. Update then derives the position from the total time, so no rounding error
 * builds up from frame to frame.
 */
#include "foundation/ui/widgets/MoveText.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Layout.h"
#include "foundation/ui/Timer.h"

ENGINE_REGISTER_COMPONENT(MoveText, "MoveText");

void MoveText::Serialize(engine::Fields& f) { f("speed", speed); }

void MoveText::Awake() {
    _startPos = transform()->localPosition();
    auto* layout = gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    _layoutSpacing = layout ? layout->spacing() : 0.0f;
    engine::Transform* tile = transform()->GetChild(0);
    _tileRectTransform = tile ? dynamic_cast<engine::RectTransform*>(tile) : nullptr;
}

void MoveText::GetTileSize() {
    _startMove = false;
    _totalTime = 0;
    transform()->SetLocalPosition(_startPos);
    engine::RectTransform* tile = _tileRectTransform.get();
    _tileSize = (tile ? tile->rect().width : 0.0f) + _layoutSpacing;
    CancelPendingStart();
    // On the scene timer, which outlives this object: the start checks that the marquee is still there.
    auto start = [self = engine::Ref<MoveText>(this)] {
        if (MoveText* marquee = self.get()) marquee->_startMove = true;
    };
    if (UI::Timer::ins()) {
        pendingStart_ = UI::Timer::Schedule(start, 1.0, true);
    } else {
        // The callback is passed as a parameter so that it lives in the coroutine's frame; a
        // capture would die with the temporary lambda while the routine still waits.
        StartRoutine([](std::function<void()> go) -> engine::Routine {
            co_await engine::WaitRealtime(1.0);
            go();
        }(start), "start");
    }
}

void MoveText::Update() {
    if (!_startMove) return;
    _totalTime += engine::Time::deltaTime();
    // A tile of no width (or an unreadable one) keeps the text still.
    if (!(_tileSize > 0) || !std::isfinite(_tileSize)) return;
    // With a tile of 200, spacing 10 and speed 30, a round takes 7 s; at 8 s the distance 240
    // wraps to an offset of 30.
    const float offset = std::fmod(_totalTime * speed, _tileSize);
    transform()->SetLocalPosition(_startPos - engine::Vector3(offset, 0, 0));
}

void MoveText::OnDestroy() { CancelPendingStart(); }

// Cancels both routes, timer and own routine, since it is not recorded which one GetTileSize took.
void MoveText::CancelPendingStart() {
    UI::Timer::Stop(pendingStart_);
    pendingStart_ = {};
    StopRoutine("start");
}
