/*
 * Keeps one provider for each point type and passes refreshes on to it.
 */
#include "game/data/ModRedpoint.h"

namespace UI {

void ModRedpoint::Register(PointType type, engine::Component* owner, IRedPoint* point) {
    auto it = points_.find(type);
    if (it != points_.end() && it->second.owner) return;
    points_[type] = Provider{engine::Ref<engine::Component>(owner), point};
}

void ModRedpoint::RefreshOnePoint(PointType type) {
    auto it = points_.find(type);
    if (it == points_.end()) return;
    // `point` is a raw pointer into the owner's object, so it must not be used once the weak owner
    // is empty.
    if (!it->second.owner) {
        points_.erase(it);
        return;
    }
    it->second.point->Refresh();
}

}  // namespace UI
