#pragma once
// The toast's own dialog stack, drawn over the root stack. While it exists, the shared tools show
// their tips as toasts.
#include "foundation/ui/UIMod.h"

namespace UI {

class ModTip : public PlumeUI::UIMod<ModTip> {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace UI
