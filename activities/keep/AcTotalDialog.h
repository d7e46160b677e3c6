#pragma once
// The activity centre: a row of tab icons (daily sign-in, monthly calendar, lucky game, the
// retention activity's exchange and tasks). The selected icon rises, lights its connector and opens
// its activity's panel over the centre; selecting another closes that panel and opens the next. Each
// icon's red dot follows its activity and is recomputed on every RedPointAction.
#include <optional>
#include <vector>

#include "activities/keep/AcIconAction.h"
#include "activities/keep/AcIconActionController.h"
#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class AcTotalDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/AcTotalDialog";

    // Over the dim background on the root dialog stack, with `tab` selected when it is shown.
    static void Show(AcDialog tab);

    engine::Ref<AcIconActionController> actionController;
    // The shown icons, in template order.
    std::vector<engine::Ref<AcIconAction>> acIconActions;

    void OnUIShowArgs(AcDialog requested);
    PLUMEUI_SHOW_ARGS(AcTotalDialog)
    void OnUIClose() override;
    void OnDestroy() override;

    void CheckRedPoint();

private:
    void Listen(bool on);

    std::optional<GameClient::EventListener> redPointListener_;
};

}  // namespace UI
