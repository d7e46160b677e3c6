#pragma once
// What the module manager saves: a component that loads once and saves on request.
namespace UI {

class IMod {
public:
    virtual ~IMod() = default;
    // True once Load has returned.
    virtual bool IsLoad() const = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
};

}  // namespace UI
