#pragma once
// One cast of the fishing screen: the bite wait after a cast (6.5 s, still Wait), then the reel-in,
// where time with the float near the fish marker fills the bar; ten seconds of it land the fish,
// three seconds of lost contact once the bar is empty lose it (never before the player's first
// catch). Every state change is told to the listeners of the marker, the float and the bar.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "minigames/fishing/FishMod.h"
#include "minigames/fishing/FishState.h"

namespace UI {

class FishMove;
class FishFloat;
class FishSlider;

class FishManager : public engine::Behaviour {
public:
    float oneFishStayTime = 10;
    float LoseFishStayTime = 3;
    float minDistance = 60;
    float sliderSpeedRatio = 1.5f;
    float curStayTime = 0;
    float curLostTime = 0;
    FishDataPtr curFish;
    MapArea curmap = 0;
    std::function<void(bool)> fishFinish;
    engine::Ref<engine::GameObject> buttonTips;
    engine::Ref<FishMove> fishMove;
    engine::Ref<FishFloat> fishFloat;
    engine::Ref<FishSlider> fishSlider;

    static void AddStateListener(const void* owner, std::function<void(FishState)> listener);
    static void RemoveStateListeners(const void* owner);

    FishState GetFishState() const { return _fishState; }
    void SetFishState(FishState state);
    // True from a cast until the bite (or until the screen goes): taps then cast nothing.
    bool IsCasting() const { return casting_; }

    void StartFishing(FishDataPtr data, MapArea map, std::function<void()> onBite);
    void AddFishFinish(std::function<void(bool)> callback) { fishFinish = std::move(callback); }
    void ContinueFishing();

    void Start() override;
    void Update() override;
    void OnDisable() override { casting_ = false; }
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine BiteWait(std::function<void()> onBite);
    FishState _fishState = FishState::Wait;
    bool casting_ = false;
    static inline std::vector<std::pair<const void*, std::function<void(FishState)>>> onFishStateChanged_;
};

}  // namespace UI
