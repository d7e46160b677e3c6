#pragma once
// A row of the main board's land lists: the land tab's rows and the animal tab's land sections.
#include "engine/core/Behaviour.h"

namespace UI {

class LandInfo;

class ILandItem : public engine::Behaviour {
public:
    virtual void SetInfo(LandInfo* info) = 0;
    virtual void RefreshInfo() = 0;
};

}  // namespace UI
