/*
 * Keeps the player's flat values in memory, loads them from encrypted preferences at creation and
 * writes them back on a timer. One table, walked by ForEachEntry, ties each value to its key, kind
 * and default, and both Load and Save go through it. A value that could not be read gets its
 * default and is held, so saving leaves the stored text alone until the value changes. Game events
 * renew the daily limits, step the retention week and record its task progress, which share the
 * stored day counters and claim flags. The base Awake must run before loading, and the listeners
 * must go before the object does.
 */
#include "game/data/DataStorage.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/services/Log.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/EventManage.h"
#include "game/data/DataConfig.h"
#include "game/data/ModTime.h"

namespace UI {

using Plume::Security::PlayerPrefsAES;

namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Brings a wide count into the range a saved count may have: -5 gives 0, and 3000000000 gives
// 2147483647.
int32_t ClampCount(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kInt32Max)); }

// Uses the bit pattern instead of a decimal form, so two texts are equal exactly when the floats
// are bit for bit the same; 1.0f gives "1065353216". It serves comparison, not storage.
std::string FloatText(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return std::to_string(bits);
}

}  // namespace

// One saved value: its key, its kind and where it lives.
struct DataStorage::Entry {
    // The kind decides to which type `field` is cast, so it must match the member's real type.
    // Count is an int32_t in memory like Int, but it is read as 64 bits and clamped.
    enum class Kind { Int, Bool, Float, Big, Count };
    std::string key;
    Kind kind;
    // Points at the live member, not at a copy: loading writes through it, and saving sees
    // whatever the member holds at that moment.
    void* field;
    // Int and Count: the default; Bool: 0 or 1.
    int64_t intDefault = 0;
    float floatDefault = 0;

    // The value as text for the comparison with held_; what reaches the preferences is written by
    // SaveEntry from the typed field.
    std::string Text() const {
        switch (kind) {
            case Kind::Int:
            case Kind::Count: return std::to_string(*static_cast<int32_t*>(field));
            case Kind::Bool: return *static_cast<bool*>(field) ? "1" : "0";
            case Kind::Float: return FloatText(*static_cast<float*>(field));
            case Kind::Big: return static_cast<BigInteger*>(field)->ToString();
        }
        return {};
    }
};

// Entries are built afresh on every walk and handed to `fn` one at a time, in the order below.
// That order carries meaning: a default may depend on an entry already loaded, and Save counts
// positions.
void DataStorage::ForEachEntry(const std::function<void(const Entry&)>& fn) {
    using K = Entry::Kind;
    auto i = [&](const char* key, int32_t& f, int32_t def) { fn(Entry{key, K::Int, &f, def}); };
    auto b = [&](const char* key, bool& f, bool def) { fn(Entry{key, K::Bool, &f, def ? 1 : 0}); };
    auto fl = [&](const char* key, float& f, float def) { fn(Entry{key, K::Float, &f, 0, def}); };
    // Gives each element of an array its own entry, keyed by the array's name and the index, as in
    // "KeepACRewardGet0". Renaming an array or moving its elements therefore detaches them from
    // their saved values.
    auto row = [&](auto& array) {
        for (int n = 0; n < array.size(); ++n) {
            const std::string key = array.name() + std::to_string(n);
            using T = std::decay_t<decltype(array.At(0))>;
            if constexpr (std::is_same_v<T, float>) fn(Entry{key, K::Float, &array.At(n), 0, array.defaultValue()});
            else if constexpr (std::is_same_v<T, bool>) fn(Entry{key, K::Bool, &array.At(n), array.defaultValue()});
            else fn(Entry{key, K::Int, &array.At(n), array.defaultValue()});
        }
    };
    // Save writes the entries from here through curAixinChu as its first eight. An entry inserted
    // among them pushes a later one out of that group.
    i("AdWatchCount", _watchCount, 0);
    i(strVideoFullFishTimesOneDay, videoFullFishTimesOneDay, kVideoFullFishTimesOneDay);
    b(strWeatherSwitch, isWeatherOn, true);
    b(strDayNightSwitch, isDayNightOn, true);
    b(strAixin, isAixinOn, true);
    b(strHudong, isHudongOn, true);
    b(strDongwu, isDongwuOn, true);
    fn(Entry{strCurAixinChu, K::Big, &curAixinChu});
    i(strAixinGetMulTimes, AixinGetMulTimes, 0);
    row(CoinAddBuff);
    fl("LoveAddBuff", LoveAddBuff, 0);
    fl("TreasureBoxCD", TreasureBoxCD, 0);
    i("DailyBusinessTimes", DailyBusinessTimes, 0);
    fl("DoubleLovePer", DoubleLovePer, 0);
    fl("LoveTreasureBoxReward", LoveTreasureBoxReward, 0);
    row(isLogin);
    row(rw1);
    row(rw2);
    b("firstKeepAc", firstKeepAc, true);
    i("constday", constday, 0);
    i("signTimes", signTimes, 0);
    b("canSign", canSign, true);
    i("zhuziCount", zhuziCount, 0);
    row(KeepACRewardGet);
    row(KeepAcTaskFinSit);
    // The daily limits depend on DailyBusinessTimes, loaded above.
    i("shopAdFishingTimes", shopAdFishingTimes, DataConfig::ShopAdFishingTimes());
    i("shopAdAnimalIntPower", shopAdAnimalIntPower, DataConfig::ShopAdAnimalIntPower());
    i("taskAddDay", taskAddDay, 0);
    i("fruitcount", fruitcount, 0);
    i("guantou", guantou, 0);
    i("redpointliucunrenwu", redpointliucunrenwu, 0);
    i("redpointlaji", redpointlaji, 0);
    i("redpointzaolei", redpointzaolei, 0);
    i("redpointyulei", redpointyulei, 0);
    i("redpointkunchong", redpointkunchong, 0);
    i("redpointshucai", redpointshucai, 0);
    i("redpointshuiguo", redpointshuiguo, 0);
    b("FirstBuchong", FirstBuchong, true);
    b("FirstFanpai", FirstFanpai, true);
    b("CanShowkunchong", CanShowkunchong, false);
    b("CanShowFruit", CanShowFruit, false);
    b("HasYindaojianjitujian", HasYindaojianjitujian, false);
    b("RedPoint4TujianIn", RedPoint4TujianIn, false);
    b("RedPoint4TujianOut", RedPoint4TujianOut, false);
    fn(Entry{"DataStorage_ADTicket", K::Count, &adTicket_, 0});
    fn(Entry{"DataStorage_GoldenKey", K::Count, &goldenKey_, 0});
    i("DataStorage_FeedTime", FeedTime, 0);
    i("DataStorage_GetDailyTaskRewardTimes", GetDailyTaskRewardTimes, 0);
    i("DataStorage_AixinChuGetTimes", AixinChuGetTimes, 0);
}

// Reads one value into its member. Both ways of failing, an exception from decryption and a text
// that is no integer, end with a fallback in the member and that fallback's text in held_.
void DataStorage::LoadEntry(const Entry& e) {
    using K = Entry::Kind;
    bool damaged = false;
    try {
        switch (e.kind) {
            case K::Int: *static_cast<int32_t*>(e.field) = PlayerPrefsAES::GetInt(e.key, static_cast<int32_t>(e.intDefault)); break;
            case K::Count:
                // Read wide, so a total beyond the 32-bit range loads clamped instead of as the default.
                *static_cast<int32_t*>(e.field) = ClampCount(PlayerPrefsAES::GetLong(e.key, e.intDefault));
                break;
            case K::Bool: *static_cast<bool*>(e.field) = PlayerPrefsAES::GetBool(e.key, e.intDefault != 0); break;
            case K::Float: *static_cast<float*>(e.field) = PlayerPrefsAES::GetFloat(e.key, e.floatDefault); break;
            case K::Big: {
                const std::string text = PlayerPrefsAES::GetString(e.key, "0");
                auto value = BigInteger::Parse(text);
                // A failed parse throws nothing, so it is handled here and not by the catch below.
                if (value) {
                    *static_cast<BigInteger*>(e.field) = *value;
                } else {
                    engine::Log::Error("[DataStorage] saved value \"" + e.key +
                                       "\" is not a decimal integer; using 0 until it changes");
                    *static_cast<BigInteger*>(e.field) = BigInteger();
                    held_[e.key] = e.Text();
                }
                break;
            }
        }
    } catch (const Plume::Security::CryptoError& error) {
        damaged = true;
        engine::Log::Error("[DataStorage] saved value \"" + e.key + "\" is unreadable (" + error.what() +
                           "); using its default until it changes");
    }
    // The failed read assigned nothing, so the member still has its earlier content and needs the
    // default put in explicitly.
    if (damaged) {
        switch (e.kind) {
            case K::Int:
            case K::Count: *static_cast<int32_t*>(e.field) = static_cast<int32_t>(e.intDefault); break;
            case K::Bool: *static_cast<bool*>(e.field) = e.intDefault != 0; break;
            case K::Float: *static_cast<float*>(e.field) = e.floatDefault; break;
            case K::Big: *static_cast<BigInteger*>(e.field) = BigInteger(); break;
        }
        // Remembers the fallback as it looks now; SaveEntry compares against it to tell whether
        // the value has changed since.
        held_[e.key] = e.Text();
    }
}

void DataStorage::SaveEntry(const Entry& e) {
    using K = Entry::Kind;
    // With golden keys held at "0", saving skips them while they stay 0. Once the player has 3,
    // the texts differ, the hold is dropped for good and 3 replaces the unreadable value. A change
    // that is undone before the next save leaves the hold in place.
    if (auto it = held_.find(e.key); it != held_.end()) {
        if (it->second == e.Text()) return;
        held_.erase(it);
    }
    switch (e.kind) {
        case K::Int:
        case K::Count: PlayerPrefsAES::SetInt(e.key, *static_cast<int32_t*>(e.field)); break;
        case K::Bool: PlayerPrefsAES::SetBool(e.key, *static_cast<bool*>(e.field)); break;
        case K::Float: PlayerPrefsAES::SetFloat(e.key, *static_cast<float*>(e.field)); break;
        case K::Big: PlayerPrefsAES::SetString(e.key, static_cast<BigInteger*>(e.field)->ToString()); break;
    }
}

void DataStorage::Awake() {
    ::Singleton<DataStorage>::Awake();
    // Comes after the base Awake because the daily limits' defaults ask DataConfig, which counts 5
    // while no store exists and adds DailyBusinessTimes once there is one.
    Load();
    StartRoutine(AutoSave(), "autosave");
}

void DataStorage::Load() {
    // Holds from an earlier load would compare against outdated fallbacks, so each load starts
    // without them.
    held_.clear();
    ForEachEntry([this](const Entry& e) { LoadEntry(e); });
    // An offer counter below 0 would offer a row's first offer again (or index before it).
    for (int row = 0; row < KeepACRewardGet.size(); ++row) {
        if (KeepACRewardGet.At(row) >= 0) continue;
        engine::Log::Error("[DataStorage] \"KeepACRewardGet" + std::to_string(row) + "\" is " +
                           std::to_string(KeepACRewardGet.At(row)) + ", below 0; read as 0");
        KeepACRewardGet.At(row) = 0;
    }
}

void DataStorage::Save() {
    // A held interaction switch is saved as the player left it.
    const bool liveHudong = isHudongOn;
    // Entries read the member itself, so the player's choice is put into it for the duration of
    // the walk and the live state is restored afterwards.
    if (hudongHolds > 0) isHudongOn = hudongChoice;
    // The first eight values, then the rest in table order, with the love jar's double collections
    // after the golden keys.
    int n = 0;
    ForEachEntry([&](const Entry& e) {
        if (n++ < 8) {
            SaveEntry(e);
            return;
        }
        // This entry is ninth in the table, just past the first group, so it is passed over here
        // and written by the inner walk. Moved into the first eight it would be saved twice;
        // without the golden key entry it would not be saved at all.
        if (e.key == strAixinGetMulTimes) return;
        SaveEntry(e);
        if (e.key == "DataStorage_GoldenKey") {
            ForEachEntry([&](const Entry& x) {
                if (x.key == strAixinGetMulTimes) SaveEntry(x);
            });
        }
    });
    isHudongOn = liveHudong;
    SaveHandbook();
}

// Waits before it saves, so the first automatic save comes one full interval after loading.
engine::Routine DataStorage::AutoSave() {
    while (true) {
        co_await engine::Wait(kAutoSaveInterval);
        Save();
    }
}

void DataStorage::Start() {
    // Wraps a handler that needs no event arguments, registers it and remembers the event with the
    // listener, so that OnDestroy can remove exactly this registration.
    auto on = [this](const GameClient::ClientEvent& event, std::function<void()> fn) {
        GameClient::EventListener listener(
            [fn = std::move(fn)](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { fn(); });
        event.Register(listener);
        listeners_.emplace_back(&event, listener);
    };
    // NewDay both renews the daily limits and steps the retention week; NewDayAC steps the week
    // alone.
    on(EventManage::NewDay, [this] { InitData(); });
    on(EventManage::NewDay, [this] { AcNewDay(); });
    on(EventManage::NewDayAC, [this] { AcNewDay(); });
    // Registered by hand because this handler needs the event's arguments, which `on` discards.
    GameClient::EventListener taskFin(
        [this](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) { ACTaskFin(args); });
    EventManage::TaskFin.Register(taskFin);
    listeners_.emplace_back(&EventManage::TaskFin, taskFin);
}

// --- the retention week ---

std::vector<KeepAcData>& DataStorage::GetKeepAcDatas() {
    if (keepAcDatas_) return *keepAcDatas_;
    // The list is set before parsing, so a malformed table leaves an empty list that counts as
    // read: later calls neither parse nor log again, and callers must cope with zero rows.
    keepAcDatas_.emplace();
    try {
        DataConfig* config = DataConfig::Ins();
        *keepAcDatas_ = DataConfig::ParseKeepAcRows(config ? config->GetKeepACConfig() : DataConfig::GetLocalArray("KeepACData"));
    } catch (const std::runtime_error& e) {
        engine::Log::Error(std::string("[DataStorage] ") + e.what() + "; the retention week has no day rows");
        return *keepAcDatas_;
    }
    // A successful parse has delivered seven rows, so these indexes exist. The flags are copied
    // once; later changes to rw1, rw2 or isLogin do not reach the rows through this method.
    for (int d = 0; d < DataConfig::kKeepDays; ++d) {
        KeepAcData& row = (*keepAcDatas_)[static_cast<size_t>(d)];
        row.isrw1Fin = rw1.At(d);
        row.isrw2Fin = rw2.At(d);
        row.isLogin = isLogin.At(d);
    }
    return *keepAcDatas_;
}

// Turns a task id from the day table into an order for the task tracker. `reflect` is the task's
// slot, two per day row, the same numbering ACTaskFin uses for progress. An id outside 1 to 12
// gives no task.
std::optional<KeepTaskOrder> DataStorage::GetTask(int32_t taskId, int32_t times, int32_t reflect) {
    using K = KeepTaskOrder::Kind;
    using T = KeepTaskOrder::Target;
    KeepTaskOrder task;
    task.times = times;
    task.reflect = reflect;
    // Both helpers fill the same `task` and return a copy; fields they leave out keep the defaults
    // of KeepTaskOrder.
    auto fish = [&](K kind, int32_t place, int32_t rarity = 0) {
        task.kind = kind;
        task.place = place;
        task.rarity = rarity;
        return task;
    };
    auto play = [&](int32_t interaction, T target, int32_t animal = -1) {
        task.kind = K::InteractionTask;
        task.interaction = interaction;
        task.target = target;
        task.animalId = animal;
        return task;
    };
    switch (taskId) {
        case 1: return fish(K::FishTaskPlace, 1);
        case 2: return play(1, T::AnyOne);
        case 3: return fish(K::FishTaskPlace, 2);
        case 4: return play(2, T::AnyOne);
        case 5: return fish(K::FishTaskTarget, 0, 5);
        case 6: return play(1, T::isAppoint, 1027);
        case 7: return fish(K::FishTaskPlace, KeepTaskOrder::kAnyWhere);
        case 8: return play(3, T::AnyOne);
        case 9: return play(3, T::isAppoint, 1006);
        case 10: return fish(K::FishTaskPlace2, 0);
        case 11: return play(2, T::isCatorDog);
        case 12: return play(3, T::isSpecial);
        default: return std::nullopt;
    }
}

// Advances the week's day counter, opens the sign-in and hands the tasks of newly reached days to
// the tracker.
void DataStorage::AcNewDay() {
    // At 7 the step still runs and can carry the counter past the week; from 8 on nothing changes
    // any more.
    if (constday > 7) return;
    ModTime* clock = ModTime::Ins();
    if (!clock) {
        engine::Log::Error("[DataStorage] the retention week's day step has no game clock; the day is not counted");
        return;
    }
    const int64_t cur = clock->CurDay();
    const int64_t last = ModTime::LastDay();
    // The deadline is set only once: a stored day other than 0 stays, while a missing or
    // unreadable one becomes seven days from now. On day 20000 that stores 20007.
    auto setDeadline = [cur] {
        int64_t stored = 0;
        try {
            stored = PlayerPrefsAES::GetLong(kKeepDeadLineKey, 0);
        } catch (const std::exception&) {
            stored = 0;
        }
        if (stored == 0) PlayerPrefsAES::SetLong(kKeepDeadLineKey, cur + 7);
    };
    // Without a last day the difference below would be the whole day number, so the counter moves
    // by one instead.
    if (last == 0) {
        constday += 1;
        setDeadline();
    } else if (constday == 0) {
        // A last day is known but the week has not begun: it starts at day 1, however long the
        // absence was.
        setDeadline();
        constday = 1;
    } else {
        // Days away count too: from day 2, a return three days later gives 5. A clock set back
        // lowers the counter, though not below 0.
        constday = static_cast<int32_t>(std::clamp<int64_t>(constday + (cur - last), 0, kInt32Max));
    }
    canSign = true;
    firstKeepAc = false;
    // taskAddDay is the number of day rows already handed over. With taskAddDay 2 and constday 5,
    // rows 2, 3 and 4 follow, filling slots 4 to 9, and taskAddDay becomes 5.
    if (taskAddDay < constday) {
        const std::vector<KeepAcData>& rows = GetKeepAcDatas();
        const int32_t end = std::min<int32_t>(constday, DataConfig::kKeepDays);
        int32_t d = std::max(taskAddDay, 0);
        bool allTaken = true;
        for (; d < end && static_cast<size_t>(d) < rows.size(); ++d) {
            const KeepAcData& row = rows[static_cast<size_t>(d)];
            bool taken = true;
            for (const auto& task : {GetTask(row.rw1, row.rw1FinTimes, 2 * d), GetTask(row.rw2, row.rw2FinTimes, 2 * d + 1)}) {
                // A task id the week does not know yields no task: nothing to hand over.
                if (!task) continue;
                // An unconnected tracker counts as a refusal. The row's second task is still
                // offered after the first is refused, and a later step offers the whole row again.
                if (!AddTrackerTask || !AddTrackerTask(*task)) taken = false;
            }
            if (!taken) {
                engine::Log::Warning("[DataStorage] the task tracker did not take the retention tasks of day row " +
                                     std::to_string(d) + "; they are handed over at a later day step");
                allTaken = false;
                break;
            }
        }
        // With a table that failed to load the loop does not run; this keeps taskAddDay from
        // jumping ahead as if the tasks had been delivered.
        if (rows.size() < static_cast<size_t>(end)) allTaken = false;
        // After a refusal `d` is the refused row, where the next step resumes. Otherwise constday
        // itself is stored, even beyond 7, so that the test above finds nothing left to do.
        taskAddDay = allTaken ? constday : d;
    }
    engine::Log::Info("[DataStorage] retention week: day " + std::to_string(constday) + ", taskAddDay " + std::to_string(taskAddDay));
}

void DataStorage::ACTaskFin(const std::optional<GameClient::EventArgs>& args) {
    if (!args || args->empty()) return;
    // The pointer form of any_cast yields null for a different type instead of throwing.
    const auto* list = std::any_cast<std::vector<Pair<int32_t, float>>>(&(*args)[0]);
    if (!list) {
        engine::Log::Error("[DataStorage] TaskFin: the first argument is not a list of (slot, progress)");
        return;
    }
    const std::vector<KeepAcData>& rows = GetKeepAcDatas();
    for (const auto& [slot, progress] : *list) {
        // A slot is twice the day row, plus 1 for the second task: slot 5 is row 2's rw2. The row
        // check also covers an empty day table.
        if (slot < 0 || slot >= KeepAcTaskFinSit.size() || static_cast<size_t>(slot / 2) >= rows.size()) {
            engine::Log::Error("[DataStorage] TaskFin: task slot " + std::to_string(slot) + " lies outside 0 to 13; skipped");
            continue;
        }
        const KeepAcData& row = rows[static_cast<size_t>(slot / 2)];
        const int32_t times = slot % 2 == 0 ? row.rw1FinTimes : row.rw2FinTimes;
        // Progress is a share of the required times. The 0.4 makes up for float rounding: a share
        // of 3 times that comes out as 1.9999 becomes 2.3999, which gives 2 whether it is cut or
        // rounded.
        KeepAcTaskFinSit.At(slot) = SaturateToInt32(static_cast<float>(progress * static_cast<float>(times) + 0.4f));
    }
}

// True as soon as one of the four rows has a next offer that the bamboo covers; without a usable
// table there is nothing to exchange.
bool DataStorage::AcCanExchange() const {
    DataConfig* config = DataConfig::Ins();
    const AcExchangeData* table = config ? config->GetAcExchangeData() : nullptr;
    if (!table) return false;
    for (int32_t row = 0; row < DataConfig::kExchangeRows; ++row) {
        const AcExchangeData::Offer offer = table->Next(row, KeepACRewardGet.Get(row));
        // A row that is sold out yields reward -1 at price 9999. The reward test rules it out even
        // for a player with 9999 bamboo or more.
        if (offer.left >= BigInteger(0) && zhuziCount >= offer.right) return true;
    }
    return false;
}

// Converts the stored day number to seconds: 20007 gives 1728604800. A deadline not yet set, or
// one that cannot be read, gives a fixed past moment instead of 0.
int64_t DataStorage::GetKeepacDeadLine() {
    int64_t day = 0;
    try {
        day = PlayerPrefsAES::GetLong(kKeepDeadLineKey, 0);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DataStorage] \"") + kKeepDeadLineKey + "\" is unreadable (" + e.what() + "); not set");
        day = 0;
    }
    constexpr int64_t k2020 = 1577836800;
    return day != 0 ? day * 86400 : k2020;
}

void DataStorage::OnDestroy() {
    // The listeners capture `this`, so an event fired after destruction would call into a dead
    // object if they stayed registered.
    for (auto& [event, listener] : listeners_) event->Remove(listener);
    listeners_.clear();
    ::Singleton<DataStorage>::OnDestroy();
}

// Overwrites what is left of the daily allowances, with no carry-over. With DailyBusinessTimes 2
// each shop limit becomes 7. The new values reach the preferences with the next Save.
void DataStorage::InitData() {
    videoFullFishTimesOneDay = kVideoFullFishTimesOneDay;
    shopAdFishingTimes = DataConfig::ShopAdFishingTimes();
    shopAdAnimalIntPower = DataConfig::ShopAdAnimalIntPower();
}

// Values below 0 become 0. The event fires on every call, even when the count stays the same.
void DataStorage::SetADTicket(int32_t value) {
    adTicket_ = std::max(0, value);
    EventManage::AdTicketCountChange.Trigger();
}

// Adds in 64 bits before clamping, so a large gain stops at 2147483647 instead of wrapping. A
// negative amount takes tickets away, down to 0 at the lowest.
void DataStorage::AddADTicket(int64_t amount) { SetADTicket(ClampCount(static_cast<int64_t>(adTicket_) + amount)); }

void DataStorage::SetGoldenKey(int32_t value) {
    goldenKey_ = std::max(0, value);
    EventManage::GoldenKeyCountChange.Trigger();
}

// Follows the same clamping as the tickets: 2 keys and an amount of -5 leave 0.
void DataStorage::AddGoldenKey(int64_t amount) { SetGoldenKey(ClampCount(static_cast<int64_t>(goldenKey_) + amount)); }

// Lives outside the entry table: each call reads the preferences directly, and an unreadable value
// is not held.
bool DataStorage::isNewPlayer() {
    try {
        return PlayerPrefsAES::GetBool("isNewPlayer", true);
    } catch (const Plume::Security::CryptoError&) {
        engine::Log::Error("[DataStorage] saved value \"isNewPlayer\" is unreadable; taken as true");
        return true;
    }
}

// Goes to the preferences at once, without waiting for the next Save.
void DataStorage::SetIsNewPlayer(bool value) { PlayerPrefsAES::SetBool("isNewPlayer", value); }

// Lists the keys whose stored value could not be used and has not been replaced yet; a key drops
// out at the first save after its value changes.
std::vector<std::string> DataStorage::HeldKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, text] : held_) keys.push_back(key);
    return keys;
}

}  // namespace UI
