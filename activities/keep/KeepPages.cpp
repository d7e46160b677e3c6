/*
 * Works out what the three pages show from DataStorage and DataConfig and hands it to the cells or
 * texts. KeepPage draws in OnEnable and then listens to the event its subclass passed to the
 * constructor, whose trigger calls Init again; disabling drops the listener. Init reads storage
 * afresh, so a change has to be stored before its event is triggered.
 */
#include "activities/keep/KeepPages.h"

#include "activities/keep/KeepRules.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(KeepAcPannel1Set, "KeepAcPannel1Set");
ENGINE_REGISTER_COMPONENT(KeepAcPannel2Set, "KeepAcPannel2Set");
ENGINE_REGISTER_COMPONENT(KeepAcPannel3Set, "KeepAcPannel3Set");

void KeepPage::OnEnable() {
    // Init runs on each enable because triggers that came while the page was disabled were not
    // heard.
    Init();
    if (!listeners_.empty()) return;
    engine::Ref<KeepPage> self(this);
    listeners_.Add(*refresh_, [self](const auto&) {
        if (self) self->Init();
    });
}

KeepAcPannel1Set::KeepAcPannel1Set() : KeepPage(EventManage::KeepSign) {}
KeepAcPannel2Set::KeepAcPannel2Set() : KeepPage(EventManage::AcTaskFin) {}
ExchangeRowsPage::ExchangeRowsPage() : KeepPage(EventManage::zhuziExChangeFin) {}

// --- sign page ---

void KeepAcPannel1Set::Awake() {
    engine::Transform* t = transform();
    // The limit counts cells found, not children, so a child without an AcSet is passed over and
    // takes no place.
    for (size_t i = 0; i < t->childCount() && acsets.size() < 7; ++i)
        if (AcSet* cell = t->GetChild(i)->gameObject()->GetComponent<AcSet>()) acsets.emplace_back(cell);
}

void KeepAcPannel1Set::Init() {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    const std::vector<KeepAcData>& rows = storage->GetKeepAcDatas();
    for (size_t i = 0; i < acsets.size(); ++i) {
        AcSet* cell = acsets[i].get();
        if (!cell) continue;
        const int32_t n = static_cast<int32_t>(i);
        // signTimes is both the number of days signed and the index of the next one. With
        // signTimes 3, cells 0 to 2 are Signed, cell 3 is Today if canSign holds and Other if not,
        // and later ones are Other.
        const int32_t state = n < storage->signTimes                        ? AcSet::Signed
                              : (n == storage->signTimes && storage->canSign) ? AcSet::Today
                                                                              : AcSet::Other;
        cell->ChangeState(state, i < rows.size() ? rows[i].LoginGet : 0);
    }
}

// --- task page ---

void KeepAcPannel2Set::Serialize(engine::Fields& f) { f("ac2Sets", ac2Sets); }

void KeepAcPannel2Set::Init() {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    const std::vector<KeepAcData>& rows = storage->GetKeepAcDatas();
    const int32_t today = storage->constday - 1;
    for (size_t i = 0; i < ac2Sets.size() && i < rows.size(); ++i) {
        Ac2Set* cell = ac2Sets[i].get();
        if (!cell) continue;
        const KeepAcData& row = rows[i];
        const int32_t d = static_cast<int32_t>(i);
        const std::string line1 =
            KeepRules::TaskLine(row.rw1, storage->KeepAcTaskFinSit.Get(2 * d), row.rw1FinTimes, "#F34749", "#47A70D");
        const std::string line2 =
            KeepRules::TaskLine(row.rw2, storage->KeepAcTaskFinSit.Get(2 * d + 1), row.rw2FinTimes, "#F34749", "#47A70D");
        // Both tasks claimed gives 5 whatever the day.
        int32_t state = 5;
        if (!(row.isrw1Fin && row.isrw2Fin)) {
            // base is 0, 1 or 2 for none, first or second claimed and shifts the state inside its
            // group. With today 2, index 1 with the second claimed gives 2 + 6 = 8, index 2 with
            // the first claimed gives 1 + 2 = 3, and index 4 gives 1 without using base.
            const int32_t base = row.isrw1Fin ? 1 : row.isrw2Fin ? 2 : 0;
            state = d < today ? base + 6 : d == today ? base + 2 : 1;
        }
        cell->StateSet(state, row.rw1Reward, row.rw2Reward, line1, line2);
    }
}

// --- exchange page ---

void ExchangeRowsPage::Serialize(engine::Fields& f) {
    f("rewards", rewards);
    f("zhuzis", zhuzis);
    f("btns", btns);
}

void KeepAcPannel3Set::Init() {
    DataStorage* storage = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    const AcExchangeData* table = config ? config->GetAcExchangeData() : nullptr;
    if (!storage || !table) return;
    FillExchangeRows(*table, [storage](int32_t row) { return storage->KeepACRewardGet.Get(row); }, storage->zhuziCount,
                     rewards, zhuzis, {0.53f, 0.33f, 0.13f, 1}, {0.82f, 0, 0, 1});
}

void FillExchangeRows(const AcExchangeData& table, const std::function<int32_t(int32_t)>& bought, int64_t held,
                      const std::vector<engine::Ref<engine::Text>>& rewards, const std::vector<engine::Ref<engine::Text>>& prices,
                      const engine::Color& affordable, const engine::Color& poor) {
    for (int32_t row = 0; row < DataConfig::kExchangeRows; ++row) {
        const size_t i = static_cast<size_t>(row);
        const AcExchangeData::Offer* offer = table.Find(row, bought(row));
        const BigInteger reward = offer ? offer->left : BigInteger(1);
        // Without an offer the colour test compares held with 9999 while the text shows ×99, so
        // 150 held still gets the poor colour.
        const int32_t price = offer ? offer->right : 9999;
        // A missing price text also skips the offer label, which is reached through its parent;
        // the reward is still written.
        if (engine::Text* priceText = i < prices.size() ? prices[i].get() : nullptr) {
            priceText->SetText("\u00d7" + std::to_string(offer ? price : 99));
            // A price of 30 takes the affordable colour from 30 held upwards; a negative reward
            // gives poor at any amount.
            priceText->SetColor(reward >= BigInteger(0) && held >= price ? affordable : poor);
            engine::Transform* parent = priceText->transform()->parent();
            if (parent && parent->childCount() > 0)
                if (auto* label = parent->GetChild(0)->gameObject()->GetComponent<engine::Text>())
                    label->SetText(LocalizedUtil::T(offer ? "KEEPACPANNEL3SET_INIT" : "KEEPACPANNEL3SET_INIT_1"));
        }
        if (i < rewards.size() && rewards[i]) rewards[i]->SetText("\u00d7" + Utils::FormatBigInt(reward));
    }
}

}  // namespace UI
