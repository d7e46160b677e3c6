#pragma once
// The catalogue of analytics events. Each event's id is its own name; Trigger hands it, with its
// parameters, to the client's analytics module.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/analytics/AnalytcsModule.h"

namespace GameClient {

class StatEvent {
public:
    explicit StatEvent(std::string id) : _id(std::move(id)) {}
    StatEvent(const StatEvent&) = delete;
    StatEvent& operator=(const StatEvent&) = delete;

    const std::string& id() const { return _id; }
    // Reports the event; with no client or no analytics module yet it is logged and dropped.
    void Trigger(const std::optional<StatParams>& param = std::nullopt) const;
    // A counter: {event name: "Times"}.
    StatParams Times() const { return {{_id, std::string("Times")}}; }

    // The whole catalogue, in declaration order.
    static const std::vector<const StatEvent*>& All();

    static const StatEvent Guide;
    static const StatEvent OfflineDialog;
    static const StatEvent MainBoard;
    static const StatEvent ProduceDialog;
    static const StatEvent EntrustDialog;
    static const StatEvent ShopDialog;
    static const StatEvent PhotoDialog;
    static const StatEvent AchevementDailog;
    static const StatEvent SetDialog;
    static const StatEvent AnimalDialog;
    static const StatEvent LandDialog;
    static const StatEvent TreasureBox;
    static const StatEvent Diamond;
    static const StatEvent Power;
    static const StatEvent DailyAD;
    static const StatEvent ShopOpenTimes;
    static const StatEvent ShopOpenADCoinTimes;
    static const StatEvent ShopOpenADDiamondTimes;
    static const StatEvent ShopOpenADLoveTimes;
    static const StatEvent ShopOpenADPowerTimes;
    static const StatEvent ShopOpenADFishTimesTimes;
    static const StatEvent FishGameIn;
    static const StatEvent FishGameTimeRecoverDialogIn;
    static const StatEvent FishGameTimeRecoverDialogInDiamond;
    static const StatEvent FishGameTimeRecoverDialogInAd;
    static const StatEvent BuChongGameIn;
    static const StatEvent FanPaiGameIn;
    static const StatEvent BuChongGameSecondReward;
    static const StatEvent FanPaiGameSecondReward;
    static const StatEvent CultivateIn;
    static const StatEvent FeedTimes;
    static const StatEvent FeedCanDialogIn;
    static const StatEvent FeedCanBuy;
    static const StatEvent FondleTimes;
    static const StatEvent RenameDialogOpenTimes;
    static const StatEvent RenameADTimes;
    static const StatEvent PlayTimes;
    static const StatEvent Playt1Times;
    static const StatEvent Playt2Times;
    static const StatEvent Playt3Times;
    static const StatEvent NoPowerDialogsTimes;
    static const StatEvent NoPowerDialogsAdTimes;

private:
    std::string _id;
};

}  // namespace GameClient
