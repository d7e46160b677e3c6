#pragma once
// Performs a replacement once its video has been watched: closes the replacement dialogs (and the
// board, when it started there), then, when the coins cover an animal's price, removes the old
// animal and buys one of the chosen kind with the old name and half the old likability. One
// replacement runs at a time: an answer that arrives meanwhile is ignored.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "foundation/events/CallBack.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalInfo;

class UICtrl : public engine::Behaviour {
public:
    static constexpr double kBoardCloseWait = 1.6;

    void BackFromReplace(bool fromBoard, OwnAnimalPtr old, AnimalInfo* kind);
    bool running() const { return running_; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Replace(bool fromBoard, OwnAnimalPtr old, AnimalInfo* kind);
    bool running_ = false;
    CallBack<bool, OwnAnimalPtr, AnimalInfo*> listener_;
};

}  // namespace UI
