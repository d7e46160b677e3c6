/*
 * Ties a technology's table column to the player's level in it. The constructor restores the level
 * from a saved record, Upgrade pays for one more, and ToJson writes the record the constructor
 * reads back. The clamp uses the shared MaxLevel, so that must be set before an info is built:
 * while it is 0, every saved level becomes 0.
 */
#include "game/produce/ProduceInfo.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"
#include "game/lands/LandHooks.h"

namespace UI {

using Plume::Data::Json::JInt;
using Plume::Data::Json::JObject;

ProduceInfo::ProduceInfo(const Plume::Data::Json::JTokenPtr& record, ProduceData data) : Data(std::move(data)) {
    const int64_t saved = record && record->IsObject() ? (*record)["Level"]->OptLong(0) : 0;
    // Clamped as 64 bits before narrowing, so a huge number cannot wrap into range: with MaxLevel
    // 50, a saved 4294967297 gives 50, not 1.
    Level = static_cast<int32_t>(std::clamp<int64_t>(saved, 0, ProduceData::MaxLevel));
    if (Level != saved)
        engine::Log::Error("ProduceInfo: saved level " + std::to_string(saved) + " of " +
                           std::string(ProduceTypeName(Data.type())) + " clamped to " + std::to_string(Level));
}

OperateState ProduceInfo::Upgrade() {
    if (IsMaxLevel()) return OperateState::Max;
    // The price depends on Level, so it is taken and paid before the level rises.
    const Item cost = UpCost();
    if (!cost.IsEnough()) return OperateState::NotEnough;
    cost.Consume(false);
    Level += 1;
    LandHooks::DailyTaskProgress("Produce");
    LandHooks::AchievementProgress("UpProduce", Data.ProduceType);
    // Raised after the level has changed, so a listener that reads the gain gets the new one.
    if (Data.type() == UI::ProduceType::LandEarning) EventManage::EarningChange.Trigger();
    return OperateState::CanDo;
}

std::string ProduceInfo::GetDes(UI::ProduceType type) {
    return Plume::Localization::LocalizedUtil::T("ProduceDes_" + std::to_string(static_cast<int>(type)));
}

std::string ProduceInfo::GainDes() const {
    return Plume::Localization::LocalizedUtil::T("ProduceGainDes_" + std::to_string(Data.ProduceType),
                            Utils::ToPercent(Data.MaxGain), Utils::ToPercent(GetGain()));
}

Plume::Data::Json::JObjectPtr ProduceInfo::ToJson() const {
    auto json = JObject::New();
    json->Add("Level", JInt::New(Level));
    return json;
}

}  // namespace UI
