#pragma once
// What the entity module drives: start, show, hide and a per-frame tick.
namespace Halden {

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual void OnInit() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

}  // namespace Halden
