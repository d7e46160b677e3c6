/*
 * Moves the strip's items into place and picks the highlighted one. Each slide starts at a fixed
 * height and ends at the rest height that the item measured for itself, so measuring comes before
 * moving. SetCurrent hangs the highlight on the end of the produce slide.
 */
#include "game/hud/TabBottom.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TabBottom, "TabBottom");

namespace {

// Slides an item in from 300 units below its place.
engine::Tweener SlideIn(TabBottomItem& item, float delay) {
    // Init reads the rest height from the current position, so it has to run before the item is
    // lowered; otherwise -300 would become the rest height.
    item.Init();
    engine::Transform* t = item.transform();
    engine::Tweens::Kill(t);
    const engine::Vector3 place = t->localPosition();
    t->SetLocalPosition({place.x, -300.0f, place.z});
    return engine::Tweens::LocalMoveY(t, item.restY(), 0.3f).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace

void TabBottom::Serialize(engine::Fields& f) {
    f("animal", animal);
    f("land", land);
    f("produce", produce);
}

void TabBottom::SetOrigin() {
    for (TabBottomItem* item : {animal.get(), land.get(), produce.get()}) {
        if (item) item->SetOrigin();
    }
}

void TabBottom::SetCurrent(TabType type) {
    if (animal) SlideIn(*animal, 0.1f);
    if (land) SlideIn(*land, 0.2f);
    engine::Ref<TabBottom> self(this);
    if (produce) {
        // Delay 0.2 plus slide 0.3 puts the highlight at 0.5 seconds, when the animal item (0.4)
        // has landed too.
        SlideIn(*produce, 0.2f).OnComplete([self, type] {
            if (self) self->DoSetCurrent(type);
        });
    } else {
        DoSetCurrent(type);
    }
}

void TabBottom::DoSetCurrent(TabType type) {
    TabBottomItem* item = type == TabType::Animal ? animal.get()
                          : type == TabType::Land ? land.get()
                          : type == TabType::Produce ? produce.get()
                                                     : nullptr;
    if (item) item->SetCurrent();
}

}  // namespace UI
