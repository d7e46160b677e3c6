#pragma once
// The three pages of the retention week's own dialog: the sign calendar, the seven days of tasks
// and the exchange. Each page fills itself when it is enabled and refreshes on its event while
// enabled, so a hidden page waits until it is shown again.
#include <cstdint>
#include <functional>
#include <vector>

#include "activities/keep/KeepCells.h"
#include "activities/keep/KeepListeners.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

struct AcExchangeData;

// Writes an exchange table's rows 0 to 3: the next offer's reward and price after `bought(row)`
// purchases, or the sold-out row (reward 1, "×99"); the price in `affordable` when `held` covers
// it, else in `poor`; the offer label on the first child of the price's parent.
void FillExchangeRows(const AcExchangeData& table, const std::function<int32_t(int32_t)>& bought, int64_t held,
                      const std::vector<engine::Ref<engine::Text>>& rewards, const std::vector<engine::Ref<engine::Text>>& prices,
                      const engine::Color& affordable, const engine::Color& poor);

// A page that fills itself when it is enabled and again on its event while enabled.
class KeepPage : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override { listeners_.Clear(); }
    virtual void Init() = 0;

protected:
    explicit KeepPage(const GameClient::ClientEvent& refresh) : refresh_(&refresh) {}

private:
    const GameClient::ClientEvent* refresh_;
    KeepListeners listeners_;
};

// The sign page, refreshed on KeepSign.
class KeepAcPannel1Set : public KeepPage {
public:
    KeepAcPannel1Set();
    // The first seven children's sign cells.
    std::vector<engine::Ref<AcSet>> acsets;
    void Awake() override;
    void Init() override;
};

// The task page, refreshed on AcTaskFin.
class KeepAcPannel2Set : public KeepPage {
public:
    KeepAcPannel2Set();
    std::vector<engine::Ref<Ac2Set>> ac2Sets;
    void Init() override;
    void Serialize(engine::Fields& f) override;
};

// Exchange rows: per row a reward text, a price text (the offer label on the first child of its
// parent) and a button; filled also when created, and on zhuziExChangeFin while enabled.
class ExchangeRowsPage : public KeepPage {
public:
    std::vector<engine::Ref<engine::Text>> rewards;
    std::vector<engine::Ref<engine::Text>> zhuzis;
    std::vector<engine::Ref<engine::GameObject>> btns;
    void Start() override { Init(); }
    void Serialize(engine::Fields& f) override;

protected:
    ExchangeRowsPage();
};

// The exchange page, priced in bamboo.
class KeepAcPannel3Set : public ExchangeRowsPage {
public:
    void Init() override;
};

}  // namespace UI
