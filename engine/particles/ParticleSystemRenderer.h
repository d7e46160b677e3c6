#pragma once
// How a particle system's particles would be drawn: its materials, by name. State only: nothing of
// the particles is drawn.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystemRenderer : public Component {
public:
    const std::vector<std::string>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::string> materials) { materials_ = std::move(materials); }
    // The first material; empty when there is none.
    std::string material() const { return materials_.empty() ? std::string() : materials_.front(); }

    void Serialize(Fields& f) override;

private:
    std::vector<std::string> materials_;
};

}  // namespace engine
