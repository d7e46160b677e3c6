#pragma once
// A greedy player for balance checks: once a simulated second it lets the lands pay (the module's
// own tick step), earns love at the animals' rate, evolves whenever love allows, and then buys the
// cheapest affordable upgrade, unlock or animal (within the land's capacity) until nothing is
// affordable. No videos, no offline income, no technologies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/lands/LandMod.h"

namespace park_test {

class GreedyPlayer {
public:
    struct Report {
        std::map<int, int64_t> unlockAt;  // land id -> second of its unlock
        int64_t longestWait = 0;          // the longest stretch without an action within the window
        int64_t longestWaitEnd = 0;
        int64_t longestGateWait = 0;      // the longest an upgrade waited on an evolve within the window
        int longestGateLand = -1;         // the land and level of that wait
        int longestGateLevel = 0;
        int64_t actions = 0;
        int64_t animals = 0;
    };

    // Kinds that take no place on a land (they never count against its capacity); the greedy player
    // buys only kinds that do, so capacity limits it.
    static bool TakesNoPlace(int id) {
        static const std::set<int> ids = {1002, 1011, 1016, 1018, 1024, 1028, 1029, 1032, 1033, 1034, 1035,
                                          1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045};
        return ids.count(id) > 0;
    }

    // Plays `seconds` simulated seconds; waits are measured within the first `window` seconds.
    Report Play(int64_t seconds, int64_t window) {
        UI::LandMod& lands = *UI::LandMod::Ins();
        UI::GameData& data = *UI::GameData::Ins();
        Report report;
        int64_t lastAction = 0;
        std::map<int, int64_t> gatedSince;
        const auto interval = static_cast<int64_t>(UI::GameData::LoveInterval);
        for (int64_t t = 0; t <= seconds; ++t) {
            if (t > 0) {
                lands.CheckEarning();
                if (interval > 0) {
                    love_ += data.LoveEarning() * lands.TotalPeople() / static_cast<double>(interval);
                    const double whole = std::floor(love_);
                    if (whole >= 1) {
                        data.ChangeLove(UI::BigInteger::FromDouble(whole));
                        love_ -= whole;
                    }
                }
            }
            bool acted = false;
            while (Act(lands, data, t, report)) acted = true;
            for (const auto& [id, land] : lands.LandInfos) {
                if (!land->IsUnlock) continue;
                const bool gated = !land->IsMaxLevel() &&
                                   land->EvolveLevel < land->Data.UpgradeLimit(land->Level + 1);
                if (gated && !gatedSince.count(id)) gatedSince[id] = t;
                if (!gated && gatedSince.count(id)) {
                    if (gatedSince[id] <= window && t - gatedSince[id] > report.longestGateWait) {
                        report.longestGateWait = t - gatedSince[id];
                        report.longestGateLand = id;
                        report.longestGateLevel = land->Level;
                    }
                    gatedSince.erase(id);
                }
            }
            if (acted) {
                if (t <= window && t - lastAction > report.longestWait) {
                    report.longestWait = t - lastAction;
                    report.longestWaitEnd = t;
                }
                lastAction = t;
            }
        }
        return report;
    }

private:
    bool Act(UI::LandMod& lands, UI::GameData& data, int64_t t, Report& report) {
        // Evolves first, the cheapest when several are affordable.
        UI::LandInfo* evolve = nullptr;
        for (UI::LandInfo* land : lands._unlockLand)
            if (!land->IsMaxEvolve() && UI::GameData::LoveIsEnough(land->Data.EvolveCost()) &&
                (!evolve || land->Data.EvolveCost() < evolve->Data.EvolveCost()))
                evolve = land;
        if (evolve) {
            evolve->Evolve();
            ++report.actions;
            return true;
        }
        enum Kind { None, Upgrade, Unlock, Animal } kind = None;
        UI::BigInteger best;
        UI::LandInfo* target = nullptr;
        UI::AnimalInfo* animal = nullptr;
        auto consider = [&](Kind k, const UI::BigInteger& cost, UI::LandInfo* land, UI::AnimalInfo* a) {
            if (!UI::GameData::CoinIsEnough(cost)) return;
            if (kind == None || cost < best) {
                kind = k;
                best = cost;
                target = land;
                animal = a;
            }
        };
        for (UI::LandInfo* land : lands._unlockLand)
            if (land->UpgradeState() == UI::OperateState::CanDo) consider(Upgrade, land->Data.UpgradeCost, land, nullptr);
        if (UI::LandInfo* next = lands.Find(lands.HighestLand + 1)) consider(Unlock, next->Data.UnlockCost, next, nullptr);
        if (UI::AnimalInfo* kindToBuy = FreeKind(lands)) consider(Animal, lands.AnimalCost(), nullptr, kindToBuy);
        switch (kind) {
            case None: return false;
            case Upgrade: target->Upgrade(); break;
            case Unlock:
                target->Unlock();
                report.unlockAt[target->Data.ID] = t;
                break;
            case Animal:
                data.ChangeCoin(-best);
                animal->Amount += 1;
                lands.SetTotalPeople(lands.TotalPeople() + 1);
                ++report.animals;
                break;
        }
        ++report.actions;
        return true;
    }

    // A kind on sale on a land with room left.
    static UI::AnimalInfo* FreeKind(UI::LandMod& lands) {
        const UI::GlobalData* global = UI::GlobalData::Ins();
        for (UI::LandInfo* land : lands._unlockLand) {
            int owned = 0;
            for (const UI::AnimalInfo& kind : *land->AnimalInfos)
                if (!TakesNoPlace(kind.Data.AnimalID)) owned += kind.Amount;
            if (owned >= global->GetCurLandMaxNum(land->Data.ID, land->EvolveLevel)) continue;
            for (UI::AnimalInfo* kind : land->UnlockAnimals())
                if (!TakesNoPlace(kind->Data.AnimalID) && !kind->IsMaxAmount()) return kind;
        }
        return nullptr;
    }

    double love_ = 0;
};

}  // namespace park_test
