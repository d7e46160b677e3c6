// The item handbook's part of the flat store: its entry and task lists, collecting, the queries and
// the stock, and what the store's save writes for them.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameTip.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Security::PlayerPrefsAES;

namespace {

// A task whose progress is above this is complete; above kClaimed it is claimed.
constexpr float kComplete = 0.99f;
// Claimed tasks are stored as 100.0f, so any cut well above the completed range separates them. A
// task saved at 1.0 is complete but still loads into the open list.
constexpr float kClaimedStored = 99.99f;

// Turns a float into text by its bit pattern, so that comparing with a held default is exact and
// involves no decimal rounding. 0.0f gives "f0" and 1.0f gives "f1065353216".
std::string BitsText(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return "f" + std::to_string(bits);
}

}  // namespace

void DataStorage::InitTujianData() {
    if (tujianDatas) return;
    tujianDatas = std::make_unique<std::vector<TuJianDataPtr>>();
    DataConfig* config = DataConfig::Ins();
    if (!config) {
        engine::Log::Error("[DataStorage] the handbook is read before the game's tables exist");
        return;
    }
    // An unreadable value takes its default and is held, so a wrong key never overwrites it.
    auto readInt = [this](const std::string& key) {
        try {
            return PlayerPrefsAES::GetInt(key, 0);
        } catch (const Plume::Security::CryptoError& error) {
            engine::Log::Error("[DataStorage] saved value \"" + key + "\" is unreadable (" + error.what() +
                               "); using 0 until it changes");
            // This text must match what std::to_string gives for 0 in SaveHandbook. If the two
            // forms differed, the next save would see a change and overwrite the unreadable entry.
            held_[key] = "0";
            return 0;
        }
    };
    for (const auto& row : config->GetTuJianConfigs()) {
        // A negative stored count is raised to 0, so the rest of the handbook can rely on counts
        // that are never below 0.
        const int32_t getTimes = std::max(0, readInt(row->name));
        const int32_t leave = std::max(0, readInt(row->name + "leave"));
        bool isNew = false;
        try {
            isNew = PlayerPrefsAES::GetBool(row->name + "isnew", false);
        } catch (const Plume::Security::CryptoError& error) {
            engine::Log::Error("[DataStorage] saved value \"" + row->name + "isnew\" is unreadable (" + error.what() +
                               "); using false until it changes");
            // "0" is the text SaveHandbook uses for a false flag, so the entry stays held until
            // the flag becomes true.
            held_[row->name + "isnew"] = "0";
        }
        tujianDatas->push_back(std::make_shared<TuJianData>(getTimes, leave, isNew, row));
    }
}

std::map<bool, std::vector<TuJianTaskDataPtr>>& DataStorage::GetTuJianTaskDatasbyType() {
    if (tuJianTaskDatas) return *tuJianTaskDatas;
    tuJianTaskDatas = std::make_unique<std::map<bool, std::vector<TuJianTaskDataPtr>>>();
    // Both keys are created up front, so later lookups of either list find it even when it is
    // empty. References to std::map values survive further insertions, so `claimed` stays valid
    // when the false key is added.
    auto& claimed = (*tuJianTaskDatas)[true];
    auto& open = (*tuJianTaskDatas)[false];
    DataConfig* config = DataConfig::Ins();
    if (!config) return *tuJianTaskDatas;
    for (const auto& row : config->GetTuJianTaskConfigs()) {
        float pro = 0;
        try {
            pro = PlayerPrefsAES::GetFloat(row->Name, 0);
        } catch (const Plume::Security::CryptoError& error) {
            engine::Log::Error("[DataStorage] saved value \"" + row->Name + "\" is unreadable (" + error.what() +
                               "); using 0 until it changes");
            // Held in the BitsText form because SaveHandbook compares task progress in that form;
            // a plain "0" would never match.
            held_[row->Name] = BitsText(0);
        }
        // Anything above the cut is normalised to exactly 100. Other progress is kept as stored,
        // including finished tasks whose reward is still unclaimed.
        if (pro > kClaimedStored) claimed.push_back(std::make_shared<TuJianTaskData>(100.0f, row));
        else open.push_back(std::make_shared<TuJianTaskData>(pro, row));
    }
    return *tuJianTaskDatas;
}

void DataStorage::SaveHandbook() {
    auto write = [this](const std::string& key, const std::string& text, const std::function<void()>& set) {
        // A held key is skipped while its value still has the default's text. The first different
        // value releases the hold, and from then on the key is written on every save, even if it
        // returns to the default. For example, an unreadable count held as "0" is first written
        // when a collection makes it "1".
        if (auto it = held_.find(key); it != held_.end()) {
            if (it->second == text) return;
            held_.erase(it);
        }
        set();
    };
    if (tujianDatas) {
        for (const auto& data : *tujianDatas) {
            const std::string& name = data->config->name;
            write(name, std::to_string(data->getTimes), [&] { PlayerPrefsAES::SetInt(name, data->getTimes); });
            write(name + "leave", std::to_string(data->leave), [&] { PlayerPrefsAES::SetInt(name + "leave", data->leave); });
            write(name + "isnew", data->isNew ? "1" : "0", [&] { PlayerPrefsAES::SetBool(name + "isnew", data->isNew); });
        }
    }
    if (tuJianTaskDatas) {
        // Both lists must be walked, since a task sits in either one and its progress is saved
        // under the same key wherever it is.
        for (bool claimed : {true, false}) {
            for (const auto& task : (*tuJianTaskDatas)[claimed]) {
                const std::string& name = task->taskConfig->Name;
                write(name, BitsText(task->pro), [&] { PlayerPrefsAES::SetFloat(name, task->pro); });
            }
        }
    }
}

std::vector<TuJianDataPtr> DataStorage::GetTuJianDatasbyType(int type) {
    InitTujianData();
    std::vector<TuJianDataPtr> out;
    for (const auto& data : *tujianDatas)
        if (data->config->no / 10000 == type) out.push_back(data);
    return out;
}

bool DataStorage::ArrayContain(const std::vector<int32_t>& content, int32_t input, int32_t& total, int32_t& count) {
    total = 0;
    bool found = false;
    // Requiring i + 1 to be in range ignores an unpaired last number. For {10001, 3, 10002, 2} and
    // input 10002, total becomes 5 and count 2. The loop does not stop at a match, because the
    // total needs every pair.
    for (size_t i = 0; i + 1 < content.size(); i += 2) {
        total += content[i + 1];
        if (content[i] == input) {
            count = content[i + 1];
            found = true;
        }
    }
    return found;
}

void DataStorage::CreditTasks(int32_t no, int32_t getTimes) {
    // A copy: a listener of TujianTaskReach may reorder the lists.
    const std::vector<TuJianTaskDataPtr> open = GetTuJianTaskDatasbyType()[false];
    for (const auto& task : open) {
        int32_t total = 0;
        int32_t count = 0;
        // Collections beyond the count a task asks for earn nothing: with a count of 3, the first
        // three are credited and the fourth is not. The check on total also prevents a division by
        // zero below.
        if (!ArrayContain(task->taskConfig->Content, no, total, count) || count < getTimes || total <= 0) continue;
        // The copied list shares its records with the stored one, so this changes the saved
        // progress. With a total of 5 each credit adds 0.2, and the 0.99 threshold absorbs the
        // float rounding of the sum.
        task->pro += 1.0f / static_cast<float>(total);
        if (task->pro > kComplete) {
            RedPoint4TujianOut = true;
            RedPoint4TujianIn = true;
            EventManage::TujianTaskReach.Trigger();
        }
    }
}

bool DataStorage::AddTujianTimesByName(const std::string& name) {
    InitTujianData();
    TuJianDataPtr entry;
    for (const auto& data : *tujianDatas) {
        if (data->config->name == name) {
            entry = data;
            break;
        }
    }
    if (!entry) return false;
    // The sum is made in 64 bits and capped at 2147483647, because a 32-bit increment at that
    // value would overflow.
    entry->getTimes = static_cast<int32_t>(std::min<int64_t>(int64_t{entry->getTimes} + 1, std::numeric_limits<int32_t>::max()));
    entry->leave = static_cast<int32_t>(std::min<int64_t>(int64_t{entry->leave} + 1, std::numeric_limits<int32_t>::max()));
    const int32_t no = entry->config->no;
    if (no <= 9999) ++fruitcount;
    ShowGameTip(LocalizedUtil::T(name));
    // The count has already been raised, so 1 means this is the first collection.
    if (entry->getTimes == 1) {
        entry->isNew = true;
        RedPoint4TujianOut = true;
        // The order is the category number, 0 to 5, so entries must not be rearranged. Item 30012
        // has category 3 and raises redpointyulei.
        int32_t* counters[] = {&redpointshuiguo, &redpointshucai, &redpointkunchong, &redpointyulei, &redpointzaolei, &redpointlaji};
        const int32_t category = no / 10000;
        if (category >= 0 && category < 6) ++*counters[category];
        EventManage::TujianTaskReach.Trigger();
    }
    // Runs after the count is raised, since CreditTasks compares the new count with the task's.
    // Listeners of the event above therefore run before this collection is credited.
    CreditTasks(no, entry->getTimes);
    // Rounds the number down to its category, such as 30012 to 30000, which tasks can list in
    // place of an item. Passing 1 lets each such first collection count, however many the task
    // asks for.
    if (entry->getTimes == 1 && entry->config->rarity == 5) CreditTasks(no / 10000 * 10000, 1);
    return true;
}

bool DataStorage::AddTujianTimesRandom() {
    InitTujianData();
    if (tujianDatas->empty()) return false;
    const int index = engine::Random::Default().Range(0, static_cast<int>(tujianDatas->size()));
    AddTujianTimesByName((*tujianDatas)[static_cast<size_t>(index)]->config->name);
    return false;
}

int32_t DataStorage::GetTujianRarityByName(const std::string& name) {
    InitTujianData();
    for (const auto& data : *tujianDatas)
        if (data->config->name == name) return data->config->rarity;
    return 1;
}

int32_t DataStorage::GetTujianNoByName(const std::string& name) {
    InitTujianData();
    for (const auto& data : *tujianDatas)
        if (data->config->name == name) return data->config->no;
    return 0;
}

// The returned pointer is borrowed from the shared records and must not be deleted. It is null
// when no entry has the number.
TuJianData* DataStorage::FindTujian(int32_t no) {
    InitTujianData();
    for (const auto& data : *tujianDatas)
        if (data->config->no == no) return data.get();
    return nullptr;
}

int32_t DataStorage::GetTujianTimesByNo(int32_t no) {
    InitTujianData();
    // A multiple of 10000 stands for a whole category. 20000 counts the entries numbered 20000 to
    // 29999 collected at least once, so one collected five times adds 1, not 5.
    if (no % 10000 != 0) {
        const TuJianData* data = FindTujian(no);
        return data ? data->getTimes : 0;
    }
    int32_t n = 0;
    for (const auto& data : *tujianDatas)
        if (data->config->no / 10000 == no / 10000 && data->getTimes > 0) ++n;
    return n;
}

int32_t DataStorage::GetTujianTimesByNoAndRarity(int32_t no, int32_t rarity) {
    InitTujianData();
    // For a single item the rarity is ignored and its collection count is returned as it is.
    if (no % 10000 != 0) {
        const TuJianData* data = FindTujian(no);
        return data ? data->getTimes : 0;
    }
    int32_t n = 0;
    for (const auto& data : *tujianDatas)
        if (data->config->no / 10000 == no / 10000 && data->getTimes > 0 && data->config->rarity == rarity) ++n;
    return n;
}

void DataStorage::MinusLeavebyNo(int32_t no) {
    // Only the held stock falls; getTimes stays, so using up items does not undo collection
    // progress.
    if (TuJianData* data = FindTujian(no); data && data->leave > 0) --data->leave;
}

engine::SpriteRef DataStorage::GetFruitRandom(int32_t& no) {
    InitTujianData();
    for (const auto& data : *tujianDatas) {
        if (data->leave >= 1) {
            // Set before the picture is looked up, so `no` is changed even when there is no config
            // and the result is null. The stock is not reduced here; MinusLeavebyNo does that.
            no = data->config->no;
            DataConfig* config = DataConfig::Ins();
            return config ? config->GetSpriteByNo(no) : nullptr;
        }
    }
    return nullptr;
}

std::map<int32_t, std::vector<TuJianDataPtr>> DataStorage::GetTuJianDatasbyRarity(const std::vector<TuJianDataPtr>& list) {
    // All three keys exist from the start, so a bucket without entries is present and empty.
    std::map<int32_t, std::vector<TuJianDataPtr>> buckets{{1, {}}, {2, {}}, {3, {}}};
    for (const auto& data : list) {
        if (!data || !data->config) continue;
        // Rarity is tested first, so these entries go to bucket 3 whether or not they were
        // collected.
        if (data->config->rarity >= 5) buckets[3].push_back(data);
        else if (data->getTimes >= 1) buckets[1].push_back(data);
        else buckets[2].push_back(data);
    }
    auto& known = buckets[1];
    auto& unknown = buckets[2];
    if (known.empty()) {
        // With nothing collected and 6 uncollected entries, the buckets end with 1 and 5.
        if (!unknown.empty()) {
            known.push_back(unknown.front());
            unknown.erase(unknown.begin());
        }
    } else if (unknown.size() <= 4) {
        // With 12 collected and 3 uncollected entries, ten move and the buckets end with 2 and 13.
        // With fewer than ten collected, all of them move and bucket 1 ends empty.
        for (int i = 0; i < 10 && !known.empty(); ++i) {
            unknown.push_back(known.front());
            known.erase(known.begin());
        }
    }
    return buckets;
}

}  // namespace UI
