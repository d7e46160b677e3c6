/*
 * Builds the fixed set of event objects, lists them for code that walks the whole catalogue, and
 * forwards a raised event to the running client's analytics module. An object holds nothing but
 * its id, so raising it means finding the client and making one call with that id and the caller's
 * parameters. The objects are made during static initialisation, while the list is made on the
 * first request for it. The list stores addresses, which stay valid because the events are statics
 * that cannot be copied. Nothing is queued here.
 */
#include "client/analytics/StatEvent.h"

#include "client/core/Client.h"
#include "engine/services/Log.h"

namespace GameClient {

// In one translation unit, so they are made in this order.
const StatEvent StatEvent::Guide{"Guide"};
// A new event needs a declaration in the header, a definition here and an entry in All(). The
// linker notices a missing definition once the event is used, but nothing notices a missing entry
// in All().
const StatEvent StatEvent::OfflineDialog{"OfflineDialog"};
const StatEvent StatEvent::MainBoard{"MainBoard"};
const StatEvent StatEvent::ProduceDialog{"ProduceDialog"};
const StatEvent StatEvent::EntrustDialog{"EntrustDialog"};
const StatEvent StatEvent::ShopDialog{"ShopDialog"};
const StatEvent StatEvent::PhotoDialog{"PhotoDialog"};
const StatEvent StatEvent::AchevementDailog{"AchevementDailog"};
const StatEvent StatEvent::SetDialog{"SetDialog"};
const StatEvent StatEvent::AnimalDialog{"AnimalDialog"};
const StatEvent StatEvent::LandDialog{"LandDialog"};
const StatEvent StatEvent::TreasureBox{"TreasureBox"};
const StatEvent StatEvent::Diamond{"Diamond"};
const StatEvent StatEvent::Power{"Power"};
const StatEvent StatEvent::DailyAD{"DailyAD"};
const StatEvent StatEvent::ShopOpenTimes{"ShopOpenTimes"};
const StatEvent StatEvent::ShopOpenADCoinTimes{"ShopOpenADCoinTimes"};
const StatEvent StatEvent::ShopOpenADDiamondTimes{"ShopOpenADDiamondTimes"};
const StatEvent StatEvent::ShopOpenADLoveTimes{"ShopOpenADLoveTimes"};
const StatEvent StatEvent::ShopOpenADPowerTimes{"ShopOpenADPowerTimes"};
const StatEvent StatEvent::ShopOpenADFishTimesTimes{"ShopOpenADFishTimesTimes"};
const StatEvent StatEvent::FishGameIn{"FishGameIn"};
const StatEvent StatEvent::FishGameTimeRecoverDialogIn{"FishGameTimeRecoverDialogIn"};
const StatEvent StatEvent::FishGameTimeRecoverDialogInDiamond{"FishGameTimeRecoverDialogInDiamond"};
const StatEvent StatEvent::FishGameTimeRecoverDialogInAd{"FishGameTimeRecoverDialogInAd"};
const StatEvent StatEvent::BuChongGameIn{"BuChongGameIn"};
const StatEvent StatEvent::FanPaiGameIn{"FanPaiGameIn"};
const StatEvent StatEvent::BuChongGameSecondReward{"BuChongGameSecondReward"};
const StatEvent StatEvent::FanPaiGameSecondReward{"FanPaiGameSecondReward"};
const StatEvent StatEvent::CultivateIn{"CultivateIn"};
const StatEvent StatEvent::FeedTimes{"FeedTimes"};
const StatEvent StatEvent::FeedCanDialogIn{"FeedCanDialogIn"};
const StatEvent StatEvent::FeedCanBuy{"FeedCanBuy"};
const StatEvent StatEvent::FondleTimes{"FondleTimes"};
const StatEvent StatEvent::RenameDialogOpenTimes{"RenameDialogOpenTimes"};
const StatEvent StatEvent::RenameADTimes{"RenameADTimes"};
const StatEvent StatEvent::PlayTimes{"PlayTimes"};
const StatEvent StatEvent::Playt1Times{"Playt1Times"};
const StatEvent StatEvent::Playt2Times{"Playt2Times"};
const StatEvent StatEvent::Playt3Times{"Playt3Times"};
const StatEvent StatEvent::NoPowerDialogsTimes{"NoPowerDialogsTimes"};
const StatEvent StatEvent::NoPowerDialogsAdTimes{"NoPowerDialogsAdTimes"};

// The list is kept by hand, in the order of the definitions above.
const std::vector<const StatEvent*>& StatEvent::All() {
    // A function-local static is filled once, on the first call, and later calls return the same
    // vector.
    static const std::vector<const StatEvent*> all = {
        &Guide,
        &OfflineDialog,
        &MainBoard,
        &ProduceDialog,
        &EntrustDialog,
        &ShopDialog,
        &PhotoDialog,
        &AchevementDailog,
        &SetDialog,
        &AnimalDialog,
        &LandDialog,
        &TreasureBox,
        &Diamond,
        &Power,
        &DailyAD,
        &ShopOpenTimes,
        &ShopOpenADCoinTimes,
        &ShopOpenADDiamondTimes,
        &ShopOpenADLoveTimes,
        &ShopOpenADPowerTimes,
        &ShopOpenADFishTimesTimes,
        &FishGameIn,
        &FishGameTimeRecoverDialogIn,
        &FishGameTimeRecoverDialogInDiamond,
        &FishGameTimeRecoverDialogInAd,
        &BuChongGameIn,
        &FanPaiGameIn,
        &BuChongGameSecondReward,
        &FanPaiGameSecondReward,
        &CultivateIn,
        &FeedTimes,
        &FeedCanDialogIn,
        &FeedCanBuy,
        &FondleTimes,
        &RenameDialogOpenTimes,
        &RenameADTimes,
        &PlayTimes,
        &Playt1Times,
        &Playt2Times,
        &Playt3Times,
        &NoPowerDialogsTimes,
        &NoPowerDialogsAdTimes,
    };
    return all;
}

// Looks the client up anew on each call, so an event can be raised at any point of the start-up or
// shutdown without the caller checking first.
void StatEvent::Trigger(const std::optional<StatParams>& param) const {
    Client* client = Client::Ins();
    // The order matters: the module may be read only once the client pointer is known not to be
    // null.
    if (!client || !client->Analytcs) {
        engine::Log::Error("StatEvent " + _id + " raised before the client started; not reported");
        return;
    }
    // The label is passed empty because the module ignores it. The parameters go on untouched, so
    // "none given" stays distinct from an empty list.
    client->Analytcs->Event(_id, {}, param);
}

}  // namespace GameClient
