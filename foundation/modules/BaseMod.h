#pragma once
// The base of the data modules: a scene singleton that loads its saved documents when the engine
// starts its object and writes them back when the application pauses or quits (and whenever the
// module manager saves). A module whose Load has not returned is never saved.
//
// A module that needs its own Start declares it and calls BaseMod<T>::Start() first.
#include "engine/core/Behaviour.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"

namespace UI {

template <class T>
class BaseMod : public ::Singleton<T>, public IMod, public BaseModJson {
public:
    bool IsLoad() const override { return isLoad_; }

    // Load, then IsLoad. When Load met an unreadable document, the module's first save is taken as
    // its defaults (nothing is written for that document; see BaseModJson).
    void Start() override {
        Load();
        isLoad_ = true;
        if (HasHeldKeyAwaitingDefaults()) {
            DefaultsCapture capture;
            Save();
        }
    }
    // Saves when the application pauses; resuming does nothing.
    void OnApplicationPause(bool paused) override {
        if (paused && isLoad_) Save();
    }
    void OnApplicationQuit() final {
        if (isLoad_) Save();
    }

private:
    bool isLoad_ = false;
};

}  // namespace UI
