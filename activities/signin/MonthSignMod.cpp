/*
 * Keeps the month's signs as two bit masks, bit d - 1 for day d: monthSignSit holds signs and
 * make-ups, monthSignSitReal just the signs made on their own day. Callers take cells from
 * MonthSignCellDatas and hand one back to Sign or SignExtra. Both test the month and the cell
 * again, set the bit, pay the cell, look for a streak reward and refresh the states. The cells are
 * a copy of the table's first rows and last until CheckMonth clears them for a later month.
 */
#include "activities/signin/MonthSignMod.h"

#include <any>
#include <bit>
#include <random>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/services/Log.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataConfig.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"

namespace UI {

using Plume::Security::PlayerPrefsAES;
namespace Json = Plume::Data::Json;

namespace {

constexpr int64_t kDay = 86400;

// A value that fails to decrypt is logged and replaced by the fallback, so one bad entry does not
// stop Load from reading the rest.
int32_t ReadInt(const char* key, int32_t fallback) {
    try {
        return PlayerPrefsAES::GetInt(key, fallback);
    } catch (const Plume::Security::CryptoError&) {
        engine::Log::Error(std::string("[MonthSignMod] saved value \"") + key + "\" is unreadable; taken as " +
                           std::to_string(fallback));
        return fallback;
    }
}

int64_t ReadLong(const char* key, int64_t fallback) {
    try {
        return PlayerPrefsAES::GetLong(key, fallback);
    } catch (const Plume::Security::CryptoError&) {
        engine::Log::Error(std::string("[MonthSignMod] saved value \"") + key + "\" is unreadable; taken as " +
                           std::to_string(fallback));
        return fallback;
    }
}

// An int cell of a table row; throws naming the column when it is missing or not a number.
int32_t IntCell(const Json::JTokenPtr& row, std::string_view column) {
    const auto cell = (*row)[column];
    if (!cell || !cell->IsNumber()) throw std::invalid_argument("column \"" + std::string(column) + "\" is no number");
    return cell->OptInt(0);
}

float FloatCell(const Json::JTokenPtr& row, std::string_view column) {
    const auto cell = (*row)[column];
    if (!cell || !cell->IsNumber()) throw std::invalid_argument("column \"" + std::string(column) + "\" is no number");
    return cell->OptFloat(0);
}

// Without a client or its configuration the number comes from a default-built ClientConfig, so
// NewDay does not depend on the client being ready.
int ConfigExtraSign() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client && client->Config ? client->Config->extraSign : GameClient::ClientConfig().extraSign;
}

int ConfigLeastStreak() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client && client->Config ? client->Config->leastConMonthSignDay4Reward
                                    : GameClient::ClientConfig().leastConMonthSignDay4Reward;
}

}  // namespace

// --- saved values ---

void MonthSignMod::Load() {
    // The fallbacks describe a first run: no signs, and month 0, which is earlier than any real
    // month key, so the next CheckMonth starts a calendar.
    monthSignSit = ReadInt(kSitKey, 0);
    monthSignSitReal = ReadInt(kSitRealKey, 0);
    lastSign = ReadLong(kLastSignKey, 0);
    lastSignMonth = ReadInt(kLastSignMonthKey, 0);
    animalID = ReadInt(kAnimalIdKey, 1028);
    extraSign = ReadInt(kExtraSignKey, 0);
    extraAwardindex = ReadInt(kExtraAwardIndexKey, 0);
    if (extraAwardindex < 0) {
        engine::Log::Error("[MonthSignMod] saved value \"MonthSignMod_extraAwardindex\" is below 0; read as 0");
        extraAwardindex = 0;
    }
    loaded_ = true;
}

void MonthSignMod::Save() {
    // Before Load the members still hold their defaults, and writing them would wipe the stored
    // month.
    if (!loaded_) return;
    // The last sign, the month, the animal and the make-ups left are not written here: Sign,
    // CheckMonth, NewDay and SignExtra store them as they change.
    PlayerPrefsAES::SetInt(kSitKey, monthSignSit);
    PlayerPrefsAES::SetInt(kSitRealKey, monthSignSitReal);
    PlayerPrefsAES::SetInt(kExtraAwardIndexKey, extraAwardindex);
}

void MonthSignMod::Init() {
    MonthSignMod* mod = Ins();
    if (!mod || mod->isInit) return;
    mod->isInit = true;
    // The month test comes last: it compares with the month that Load brought in and draws from
    // the animals that ReadTables lists.
    if (!mod->loaded_) mod->Load();
    mod->ReadTables();
    mod->CheckMonth();
}

void MonthSignMod::NewDay() {
    MonthSignMod* mod = Ins();
    if (!mod) return;
    mod->CanMonthSign = true;
    // Set, not added: make-ups left from the day before do not pile up.
    mod->extraSign = ConfigExtraSign();
    PlayerPrefsAES::SetInt(kExtraSignKey, mod->extraSign);
}

// --- the calendar ---

GameDate MonthSignMod::CalendarToday() {
    if (ModTime* clock = ModTime::Ins()) return clock->Today();
    return ModTime::ToDate(TimeUtil::Timestamp(), ModTime::kCalendarZoneSeconds);
}

int MonthSignMod::DaysInMonth(int64_t year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    if (month != 2) return kLengths[month - 1];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
}

bool MonthSignMod::ReadTables() {
    // One attempt per run: a failed read is remembered too, so later calls return false without
    // logging again.
    if (tablesRead_) return tablesOk_;
    tablesRead_ = true;
    tablesOk_ = false;
    std::string table = "MonthSign";
    int row = -1;
    try {
        const Json::JArrayPtr month = DataConfig::GetLocalArray("MonthSign");
        // MonthSignCellDatas copies the first 28 to 31 rows, so a shorter table would be read past
        // its end.
        if (!month || month->Count() < 31) throw std::invalid_argument("needs 31 rows");
        monthRows_.clear();
        for (row = 0; row < 31; ++row) {
            const auto r = (*month)[row];
            MonthSignCellData cell;
            cell.Day = IntCell(r, "Date");
            cell.RewardType = IntCell(r, "Type");
            cell.CompWay = IntCell(r, "ValueType");
            cell.RewardValue = FloatCell(r, "Value");
            if (cell.RewardType < 0 || cell.RewardType >= kItemTypeCount)
                throw std::invalid_argument("\"Type\" is no reward type");
            monthRows_.push_back(cell);
        }
        table = "signreward";
        row = -1;
        const Json::JArrayPtr tiers = DataConfig::GetLocalArray("signreward");
        monthSignExtraAwardDatas.clear();
        for (row = 0; tiers && row < tiers->Count(); ++row) {
            const auto r = (*tiers)[row];
            MonthSignExtraAwardData tier{IntCell(r, "ToSign"), IntCell(r, "ReType1"), IntCell(r, "Value1"),
                                         IntCell(r, "ReType2"), IntCell(r, "Value2")};
            // GetMonthSignRewardExtra pays without passing an animal, so Chip, whose picture is
            // chosen by animal, is refused here although a day row may use it.
            for (const int32_t type : {tier.Reward1type, tier.Reward2type})
                if (type < 0 || type >= kItemTypeCount || type == static_cast<int32_t>(ItemType::Chip))
                    throw std::invalid_argument("a reward type that is no item or a fragment");
            monthSignExtraAwardDatas.push_back(tier);
        }
        table = "SpecialAnimalData";
        row = -1;
        const Json::JArrayPtr animals = DataConfig::GetLocalArray("SpecialAnimalData");
        specialAnimalChip.clear();
        for (row = 0; animals && row < animals->Count(); ++row) specialAnimalChip.push_back(IntCell((*animals)[row], "No"));
        row = -1;
        if (specialAnimalChip.empty()) throw std::invalid_argument("needs at least one row");
    } catch (const std::exception& e) {
        engine::Log::Error("[MonthSignMod] table \"" + table + "\"" + (row >= 0 ? " row " + std::to_string(row) : "") +
                           ": " + e.what() + "; the monthly sign-in is not offered");
        monthRows_.clear();
        return false;
    }
    tablesOk_ = true;
    return true;
}

bool MonthSignMod::CheckMonth() {
    // The key grows by one from month to month, also across a year's end: December 2024 is 2024 *
    // 12 + 12 = 24300, January 2025 is 24301.
    const int32_t key = MonthKey(CalendarToday());
    // Only a later month starts a fresh calendar: a clock set back keeps this month's signs.
    if (key <= lastSignMonth) return false;
    // On an empty list size() - 1 would wrap around, so then the old animal stays.
    if (!specialAnimalChip.empty()) {
        std::uniform_int_distribution<size_t> pick(0, specialAnimalChip.size() - 1);
        animalID = specialAnimalChip[pick(Utils::Random())];
    }
    lastSignMonth = key;
    extraAwardindex = 0;
    monthSignSit = 0;
    monthSignSitReal = 0;
    PlayerPrefsAES::SetInt(kAnimalIdKey, animalID);
    PlayerPrefsAES::SetInt(kLastSignMonthKey, lastSignMonth);
    PlayerPrefsAES::SetInt(kExtraAwardIndexKey, extraAwardindex);
    PlayerPrefsAES::SetInt(kSitKey, monthSignSit);
    PlayerPrefsAES::SetInt(kSitRealKey, monthSignSitReal);
    // The new month may have another length, so MonthSignCellDatas has to build the cells again.
    monthSignCellDatas.clear();
    return true;
}

void MonthSignMod::RefreshStates() {
    const int today = CalendarToday().day;
    for (size_t i = 0; i < monthSignCellDatas.size(); ++i) {
        const int d = static_cast<int>(i) + 1;
        const bool signed_ = (monthSignSit >> (d - 1)) & 1;
        int32_t state;
        // Tested before the bit: if the clock was set back within the month, a signed day that is
        // ahead again shows as Future.
        if (d > today) state = Future;
        else if (signed_) state = Signed;
        else if (d == today) state = TodayOpen;
        else {
            // The mask of the days before d, for day 4 (1 << 3) - 1 = 7. They must all be signed,
            // so just the earliest gap can be made up. With days 1 and 3 signed (mask 5), day 2 is
            // MakeUp, but day 4 is Missed because 5 & 7 is not 7.
            const uint32_t before = d == 1 ? 0u : (1u << (d - 1)) - 1u;
            state = (static_cast<uint32_t>(monthSignSit) & before) == before ? MakeUp : Missed;
        }
        monthSignCellDatas[i].State = state;
    }
}

std::vector<MonthSignCellData>& MonthSignMod::MonthSignCellDatas() {
    if (!ReadTables()) {
        monthSignCellDatas.clear();
        return monthSignCellDatas;
    }
    if (monthSignCellDatas.empty()) {
        const GameDate date = CalendarToday();
        const int length = DaysInMonth(date.year, date.month);
        monthSignCellDatas.assign(monthRows_.begin(), monthRows_.begin() + length);
    }
    RefreshStates();
    return monthSignCellDatas;
}

void MonthSignMod::Grant(const MonthSignCellData& cell, int32_t animal) {
    DataConfig::GetReward(static_cast<ItemType>(cell.RewardType), cell.RewardValue, cell.CompWay == 1, std::any(animal));
}

bool MonthSignMod::Sign(const MonthSignCellData& tapped) {
    // A copy: the month test below may make the cells anew.
    const MonthSignCellData cell = tapped;
    // The month is settled before the masks are tested, so a sign on the 1st is not refused
    // because of last month's bit 0.
    CheckMonth();
    const int today = CalendarToday().day;
    if (!tablesOk_ || cell.Day < 1 || cell.Day > 31) return false;
    // The tapped cell must still be today's, and today still unsigned.
    const auto& cells = MonthSignCellDatas();
    if (today < 1 || today > static_cast<int>(cells.size())) return false;
    if ((monthSignSit >> (today - 1)) & 1) return false;
    const MonthSignCellData& todays = cells[today - 1];
    if (cell.Day != todays.Day) return false;
    if (CanMonthSign) {
        lastSign = TimeUtil::Timestamp() / kDay;
        PlayerPrefsAES::SetLong(kLastSignKey, lastSign);
    }
    // Both masks take the bit before the streak check, since GetMonthSignRewardExtra measures its
    // runs on them and has to count this sign.
    monthSignSitReal |= 1 << (today - 1);
    monthSignSit |= 1 << (today - 1);
    Grant(todays, animalID);
    GetMonthSignRewardExtra();
    CanMonthSign = false;
    RefreshStates();
    return true;
}

bool MonthSignMod::SignExtra(const MonthSignCellData& tapped) {
    const MonthSignCellData cell = tapped;
    CheckMonth();
    if (!tablesOk_ || extraSign <= 0) return false;
    const auto& cells = MonthSignCellDatas();
    // The position of the cell, found by its day among this month's cells.
    size_t index = cells.size();
    for (size_t i = 0; i < cells.size() && index == cells.size(); ++i)
        if (cells[i].Day == cell.Day) index = i;
    if (index >= cells.size() || cells[index].State != MakeUp) return false;
    const int day = static_cast<int>(index) + 1;
    // monthSignSitReal is left alone: a make-up lengthens the run that a tier asks for, but not
    // the run of real signs.
    monthSignSit |= 1 << (day - 1);
    Grant(cells[index], animalID);
    GetMonthSignRewardExtra();
    extraSign -= 1;
    PlayerPrefsAES::SetInt(kExtraSignKey, extraSign);
    // Filling one gap can open the next: with days 1 and 3 signed, making up day 2 turns a missed
    // day 4 into MakeUp.
    RefreshStates();
    return true;
}

// Two runs must be long enough: real signs reach the configured least, and signs with make-ups
// reach the tier's SignDay. With a least of 3 and a tier of 7, three real signs in a row joined by
// four make-ups qualify. A call pays one tier at most, so a further tier already reached waits for
// the next sign or make-up.
void MonthSignMod::GetMonthSignRewardExtra() {
    if (extraAwardindex < 0 || extraAwardindex >= static_cast<int32_t>(monthSignExtraAwardDatas.size())) return;
    if (MaxConSignDaysReal() < ConfigLeastStreak()) return;
    const MonthSignExtraAwardData& tier = monthSignExtraAwardDatas[extraAwardindex];
    if (MaxConSignDays() < tier.SignDay) return;
    DataConfig::GetReward(static_cast<ItemType>(tier.Reward1type), static_cast<float>(tier.Reward1), false);
    DataConfig::GetReward(static_cast<ItemType>(tier.Reward2type), static_cast<float>(tier.Reward2), false);
    extraAwardindex += 1;
}

// Each round keeps a bit if the bit below it is set too, which shortens every run by one, so the
// rounds until nothing is left equal the longest run. For 110111 the rounds leave 100110, then
// 100, then 0, which gives 3.
int MonthSignMod::MaxRun(int32_t bits) {
    uint32_t rest = static_cast<uint32_t>(bits);
    int best = 0;
    while (rest) {
        rest &= rest << 1;
        ++best;
    }
    return best;
}

int MonthSignMod::SignDays() const { return std::popcount(static_cast<uint32_t>(monthSignSit)); }

// Null once the last tier is paid or when there are none; otherwise a pointer into the mod's own
// list, which the caller must not free.
const MonthSignExtraAwardData* MonthSignMod::GetCurrentMonthSignExtraAwardData() const {
    if (extraAwardindex < 0 || extraAwardindex >= static_cast<int32_t>(monthSignExtraAwardDatas.size())) return nullptr;
    return &monthSignExtraAwardDatas[extraAwardindex];
}

engine::SpriteRef MonthSignMod::GetAwardSprite(int32_t type) const {
    if (type == static_cast<int32_t>(ItemType::Chip)) return DataConfig::GetAwardSprite(ItemType::Chip, std::any(animalID));
    return DataConfig::GetAwardSprite(static_cast<ItemType>(type), std::any(1));
}

}  // namespace UI
