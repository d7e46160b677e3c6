#pragma once
// One grass tile of the insect game. A stir gives its three pictures the stirring materials for
// 0.8 of its window and holds an insect for the whole window (0.7 s); a tap in the window catches
// it once. Every tap sweeps the net and squashes the tile.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace UI {

class BuChongGameDialog;

class GrassAction : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr const char* kTimePass = "_TimePass";

    engine::Ref<engine::Image> ima1, ima2, imaMain;
    std::string defaultMat;
    engine::Ref<BuChongGameDialog> gameDialog;
    bool canClick = false;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& data) override;
    // The tap handler (also what the tile's tap area forwards).
    void Tap();
    void BuZhuo();
    void AutoChangeMaterial(const engine::MaterialRef& m1, const engine::MaterialRef& m2, const engine::MaterialRef& m3,
                            float time);
    void ShowState(int state);

    void Serialize(engine::Fields& f) override;

private:
    void FindPictures();
    engine::Routine ChangeMaterial(float time);
    engine::Tweener scaleTweener;
    bool hasScaleTweener_ = false;
};

}  // namespace UI
