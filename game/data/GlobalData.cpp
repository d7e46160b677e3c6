/*
 * Reads three JSON tables into memory and answers lookups on them, and keeps the stored play speed
 * and the play-mode flag. Load fills the land, band and fragment tables in turn; a malformed row
 * throws with its table and row in the message, so bad data stops the load instead of giving wrong
 * numbers later. The lookups need Load to have run, and on a miss they answer a substitute record
 * rather than throw. Bands and fragments are scanned in file order, so the order of their rows
 * matters.
 */
#include "game/data/GlobalData.h"

#include <cmath>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "json/JToken.h"

namespace UI {

namespace Json = Plume::Data::Json;

namespace {

// GetLandEvoGain returns a reference, so its zero record needs static storage to outlive the call.
const LandEvoGain kNoGain{};

// Takes the first `count` columns as integers and ignores further ones; a shorter row or a
// non-number throws, with `where` in front of the message.
std::vector<int32_t> IntRow(const Json::JTokenPtr& row, size_t count, const std::string& where) {
    if (!row->IsArray() || row->Count() < static_cast<int32_t>(count))
        throw std::runtime_error(where + ": not an array of " + std::to_string(count) + " numbers");
    std::vector<int32_t> out;
    for (size_t i = 0; i < count; ++i) {
        Json::JTokenPtr v = (*row)[static_cast<int32_t>(i)];
        if (!v->IsNumber()) throw std::runtime_error(where + ": column " + std::to_string(i) + " is not a number");
        out.push_back(v->AsInt());
    }
    return out;
}

// Holds the unreadable-value error to one log line however often PlaySpeed is called; a successful
// SetPlaySpeed rearms it.
bool g_playSpeedErrorLogged = false;

}  // namespace

void GlobalData::Load() {
    LoadLandGains();
    LoadBands();
    LoadFragments();
}

// Rows are keyed by the level in their column 0, not by position, so levels may have gaps and a
// repeated level keeps the later row. Every land from 0 to kLandCount - 1 needs a Values array, or
// the load throws.
void GlobalData::LoadLandGains() {
    landGains_.clear();
    Json::JTokenPtr doc = GetLocalJson(landEvoGainAsset);
    for (int land = 0; land < kLandCount; ++land) {
        const std::string name = LandPrefix + std::to_string(land);
        Json::JTokenPtr values = (*(*doc)[name])["Values"];
        if (!values->IsArray())
            throw std::runtime_error("table \"" + landEvoGainAsset + "\": " + name + " has no Values array");
        auto& levels = landGains_[land];
        int rowIndex = 0;
        Json::JArrayPtr rows = values->AsArray();
        for (int32_t i = 0; i < rows->Count(); ++i) {
            Json::JTokenPtr row = (*rows)[i];
            const auto r = IntRow(row, 5, "table \"" + landEvoGainAsset + "\" " + name + " row " + std::to_string(rowIndex++));
            // Columns map by position onto the fields of LandEvoGain: the row 3, 1, 12, 4, 0
            // becomes level 3, type 1, a maximum of 12, animal 4 and an added count of 0.
            // Reordering the struct would silently mix them up.
            levels[r[0]] = LandEvoGain{r[0], r[1], r[2], r[3], r[4]};
        }
    }
}

void GlobalData::LoadBands() {
    bands_.clear();
    Json::JTokenPtr doc = GetLocalJson(likabilityAsset);
    int rowIndex = 0;
    Json::JArrayPtr rows = doc->AsArray();
    for (int32_t i = 0; i < rows->Count(); ++i) {
        Json::JTokenPtr row = (*rows)[i];
        const std::string where = "table \"" + likabilityAsset + "\" row " + std::to_string(rowIndex++);
        // An exception from reading a member does not know the table or row, so it is rethrown
        // with both.
        try {
            LikabilityContent band;
            band.id = (*row)["ID"]->AsInt();
            // Ids count from 0 and levels from 1, capped at 5: id 0 gives level 1, ids 4 and 7
            // both give 5.
            band.curLv = std::min(band.id + 1, 5);
            band.likability_v = (*row)["Likability"]->AsInt();
            band.buff_v = (*row)["Buff"]->AsInt();
            band.emoji_name = (*row)["Emoji"]->AsString();
            bands_.push_back(std::move(band));
        } catch (const std::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
}

void GlobalData::LoadFragments() {
    fragments_.clear();
    Json::JTokenPtr doc = GetLocalJson("FragmentBuff");
    Json::JTokenPtr values = (*(*doc)["FragmentBuff"])["Values"];
    if (!values->IsArray()) throw std::runtime_error("table \"FragmentBuff\" has no Values array");
    int rowIndex = 0;
    Json::JArrayPtr rows = values->AsArray();
    for (int32_t i = 0; i < rows->Count(); ++i) {
        Json::JTokenPtr row = (*rows)[i];
        const std::string where = "table \"FragmentBuff\" row " + std::to_string(rowIndex++);
        const auto r = IntRow(row, 4, where);
        Json::JTokenPtr tar = (*row)[4];
        // The fifth column is a float, so IntRow takes just the first four and this one is checked
        // and read apart.
        if (!tar->IsNumber()) throw std::runtime_error(where + ": column 4 is not a number");
        fragments_.push_back(FragmentBuff{r[0], r[1], r[2], r[3], tar->AsFloat()});
    }
}

// The reference points into landGains_ or at kNoGain. Load clears the table, so a caller must not
// keep it across a reload.
const LandEvoGain& GlobalData::GetLandEvoGain(int landId, int evo_level) const {
    auto land = landGains_.find(landId);
    if (land == landGains_.end() || land->second.empty()) {
        engine::Log::Error("[GlobalData] no evolve table for land " + std::to_string(landId));
        return kNoGain;
    }
    auto it = land->second.find(evo_level);
    if (it != land->second.end()) return it->second;
    // The map is ordered by level, so its last entry is the top one, and the check for an empty
    // table above makes this dereference valid. With levels 1, 2 and 5, level 7 answers level 5,
    // while level 3 answers the zero record.
    const auto& top = *land->second.rbegin();
    if (evo_level > top.first) {
        engine::Log::Error("[GlobalData] land " + std::to_string(landId) + " has no evolve level " +
                           std::to_string(evo_level) + "; its top level " + std::to_string(top.first) + " is used");
        return top.second;
    }
    engine::Log::Error("[GlobalData] land " + std::to_string(landId) + " has no evolve level " + std::to_string(evo_level));
    return kNoGain;
}

// A band starts where the one before it ends, the first at 0, so the rows must be in ascending
// order of threshold. With thresholds 10 and 30, 9.9 lies in the first band and 10 in the second;
// a negative value lies in none.
LikabilityContent GlobalData::GetCurLikabilityContent(float likabilityValue) const {
    float lower = 0;
    for (const LikabilityContent& band : bands_) {
        if (lower <= likabilityValue && likabilityValue < static_cast<float>(band.likability_v)) return band;
        lower = static_cast<float>(band.likability_v);
    }
    engine::Log::Error("未找到正确的区间:" + std::to_string(likabilityValue));
    return bands_.empty() ? LikabilityContent{} : bands_.front();
}

engine::SpriteRef GlobalData::GetLikabilityEmoji(float cur_value) const {
    return engine::Resources::LoadSprite("Illustration:" + GetCurLikabilityContent(cur_value).emoji_name);
}

// Measured from 0, not from the start of the band: with thresholds 10 and 30, a value of 15 gives
// 15 / 30 = 0.5.
float GlobalData::GetCurLikabilityPro(float cur_value) const {
    const LikabilityContent band = GetCurLikabilityContent(cur_value);
    if (band.likability_v == 0) {
        engine::Log::Error("[GlobalData] likability band " + std::to_string(band.id) + " has a zero threshold");
        return 0;
    }
    return cur_value / static_cast<float>(band.likability_v);
}

// The first matching range wins. A count below the lowest range also gets the last entry, and an
// empty table gives a default record.
FragmentBuff GlobalData::GetCurFragmentBuff(int fragmentNum) const {
    for (const FragmentBuff& f : fragments_)
        if (f.left <= fragmentNum && fragmentNum < f.right) return f;
    return fragments_.empty() ? FragmentBuff{} : fragments_.back();
}

FragmentBuff GlobalData::GetFirstBuffValue() const { return fragments_.empty() ? FragmentBuff{} : fragments_.front(); }

float GlobalData::PlaySpeed() {
    try {
        return Plume::Security::PlayerPrefsAES::GetFloat(kPlaySpeedKey, 1.0f);
    } catch (const Plume::Security::CryptoError& e) {
        if (!g_playSpeedErrorLogged) {
            g_playSpeedErrorLogged = true;
            engine::Log::Error(std::string("[GlobalData] saved value \"PlaySpeed\" is unreadable (") + e.what() +
                               "); taken as 1 until it is set");
        }
        return 1.0f;
    }
}

void GlobalData::SetPlaySpeed(float value) {
    Plume::Security::PlayerPrefsAES::SetFloat(kPlaySpeedKey, value);
    g_playSpeedErrorLogged = false;
}

void GlobalData::SetIsInPlayMode(bool value) {
    // A listener called by this broadcast still reads the old value from IsInPlayMode and must use
    // the argument.
    EventCenter::Broadcast<bool>(EventDefine::EnableInteractiveMask, value);
    isInPlayMode_ = value;
}

}  // namespace UI
