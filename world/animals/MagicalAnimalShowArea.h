#pragma once
// The magical page of the animal tab's collection: every magical animal with its fragments, level
// and buff; a locked one with enough fragments opens its unlock pop-up.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/ui/lists/SimpleScroller.h"

namespace UI {

class MagicalAnimalShowArea : public engine::Behaviour {
public:
    engine::Ref<SimpleScroller> Scroller;

    // Rebuilds the magical animals' runtime list and shows it.
    void RefreshScroller();

    void OnEnable() override;
    // The first enabling comes before the grid's own start: the list is filled then.
    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    bool shown_ = false;
};

}  // namespace UI
