#pragma once
// The love-box hint of the evolve step: the bars slide away, the park's love box shows, and the
// hint's button (or the love box itself) closes the hint and brings the bars back.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI::Guide {

class FindLoveBox : public engine::Behaviour, public ::IEventReceiver {
public:
    engine::Ref<engine::GameObject> tipContent;
    engine::Ref<engine::GameObject> finger;

    void OnClick();
    // Closes the open hint (its own group), shows the bars, frees the camera and brings the
    // evolve tip back. Also what the love box's button does when tapped while the hint waits.
    static void CloseHint();

    void Start() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool clicked_ = false;
};

}  // namespace UI::Guide
