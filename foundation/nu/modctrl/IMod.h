#pragma once
// A module the module controller loads when it starts and saves on pause and quit.
namespace NuUtil::ModCtrl {

class IMod {
public:
    virtual ~IMod() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
};

}  // namespace NuUtil::ModCtrl
