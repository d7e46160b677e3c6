/*
 * Holds the festival's candy and the purchase counter of each row, and stores them through
 * PlayerPrefsAES. CandyAdd, CandyPay, ChrRewardGetAdd and Buy change the fields first and then
 * call Commit, which writes all five keys and flushes PlayerPrefs; Save alone writes the keys
 * without that flush. Candy changes go through SetCandyNum, so CandyNumChange is raised before the
 * commit.
 */
#include "activities/festival/ChristmasData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/EventManage.h"

namespace UI {

using Plume::Security::PlayerPrefsAES;

namespace {

int32_t ReadCount(const std::string& key) {
    int32_t value = 0;
    try {
        value = PlayerPrefsAES::GetInt(key, 0);
    } catch (const std::exception& e) {
        engine::Log::Error("[ChristmasData] \"" + key + "\" is unreadable (" + e.what() + "); read as 0");
        return 0;
    }
    if (value < 0) {
        engine::Log::Error("[ChristmasData] \"" + key + "\" is " + std::to_string(value) + ", below 0; read as 0");
        return 0;
    }
    return value;
}

}  // namespace

ChristmasData::ChristmasData(bool start) : isChristmasStart(start) {
    for (int32_t i = 0; i < kRows; ++i) awardGetSit[static_cast<size_t>(i)] = ReadCount(kRowKeyPrefix + std::to_string(i));
    SetCandyNum(ReadCount(kCandyKey));
}

void ChristmasData::SetCandyNum(int32_t value) {
    candyNum = value;
    EventManage::CandyNumChange.Trigger();
}

void ChristmasData::Save() const {
    PlayerPrefsAES::SetInt(kCandyKey, candyNum);
    for (int32_t i = 0; i < kRows; ++i) PlayerPrefsAES::SetInt(kRowKeyPrefix + std::to_string(i), awardGetSit[static_cast<size_t>(i)]);
}

void ChristmasData::Commit() const {
    Save();
    engine::PlayerPrefs::Save();
}

void ChristmasData::CandyAdd() {
    // At the largest int32 the candy stays as it is, since adding one would overflow.
    if (candyNum == std::numeric_limits<int32_t>::max()) return;
    SetCandyNum(candyNum + 1);
    Commit();
}

bool ChristmasData::CandyPay(int32_t x) {
    // Paying all the candy is allowed: 5 held and 5 asked leaves 0.
    if (candyNum < x) return false;
    SetCandyNum(candyNum - x);
    Commit();
    return true;
}

int32_t ChristmasData::GetChrRewardGet(int32_t i) const {
    if (i < 0 || i >= kRows) return -1;
    return awardGetSit[static_cast<size_t>(i)];
}

bool ChristmasData::ChrRewardGetAdd(int32_t i) {
    if (i < 0 || i >= kRows) return false;
    awardGetSit[static_cast<size_t>(i)] += 1;
    Commit();
    return true;
}

bool ChristmasData::Buy(int32_t i, int32_t price) {
    if (i < 0 || i >= kRows || candyNum < price) return false;
    // The counter goes up before SetCandyNum raises CandyNumChange, so a listener sees both new
    // values. With 50 candy, a price of 30 and one offer bought, it finds 20 candy and two offers.
    awardGetSit[static_cast<size_t>(i)] += 1;
    SetCandyNum(candyNum - price);
    Commit();
    return true;
}

}  // namespace UI
