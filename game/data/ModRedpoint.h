#pragma once
// The red-point registry: a screen asks for a point type to be re-evaluated without knowing which
// object draws it. Providers are scene components; the registry holds them weakly, so a destroyed
// provider is dropped and the next one to register takes its place.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/modules/BaseMod.h"

namespace UI {

enum class PointType : int { AnimalTuJian = 1 };

class IRedPoint {
public:
    virtual ~IRedPoint() = default;
    // Recomputes the marker and shows or hides it.
    virtual void Refresh() = 0;
};

class ModRedpoint : public BaseMod<ModRedpoint> {
public:
    // Registers the provider for the type unless a live one holds it already.
    template <class P>
        requires std::derived_from<P, engine::Component> && std::derived_from<P, IRedPoint>
    void RegisterOnePoint(PointType pointType, P* redPoint) {
        Register(pointType, redPoint, redPoint);
    }
    // Refreshes the type's live provider; nothing when there is none.
    void RefreshOnePoint(PointType type);

    void Load() override {}
    void Save() override {}

private:
    struct Provider {
        engine::Ref<engine::Component> owner;
        IRedPoint* point = nullptr;
    };
    void Register(PointType type, engine::Component* owner, IRedPoint* point);
    std::map<PointType, Provider> points_;
};

}  // namespace UI
