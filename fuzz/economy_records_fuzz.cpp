// Any bytes as one of the economy's inputs: a saved animal or technology record, a land row, a land's
// evolve table, the technology table or a map-piece row. The first byte picks the input, the rest is
// its JSON text. A reader either refuses the input with a table error (or a JSON error for text that
// is not JSON) or gives values within their ranges; nothing may crash, overflow or read out of bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/Log.h"
#include "game/lands/AnimalData.h"
#include "game/lands/EvolveData.h"
#include "game/lands/LandData.h"
#include "game/lands/LandPiece.h"
#include "game/lands/ShippedTable.h"
#include "game/produce/ProduceData.h"
#include "game/produce/ProduceInfo.h"
#include "json/JToken.h"
#include "json/JsonException.h"
#include "world/animals/AnimalInfo.h"

namespace {

using Plume::Data::Json::JToken;
using Plume::Data::Json::JTokenPtr;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

const char* kEvolve = R"([{"Land_Cost_0": "100", "Land_EarningP_0": 1.0}, {"Land_Cost_0": "0", "Land_EarningP_0": 2.0}])";
const char* kLand = R"({"ID": 0, "EarningInterval": 5, "UnlockCost": "100", "EarningP1": "10", "EarningP2": 0.05,
                        "UpgradeCostP1": "20", "UpgradeCostP2": 0.1})";
const char* kProduce = R"([{"GainVal_4": 0.1, "UpType_4": 2, "UpCost_4": 5}, {"GainVal_4": 0.2, "UpType_4": 3, "UpCost_4": 9}])";

void CheckLand(const UI::LandData& land) {
    if (land.EarningInterval < 1) Fail("interval below 1");
    if (land.UnlockCost.Sign() < 0 || land.UpgradeCost.Sign() < 0) Fail("negative cost");
    if (land.Earning(1).Sign() < 0 || land.EvolveCost().Sign() < 0) Fail("negative payout or love");
}

void Run(uint8_t mode, const JTokenPtr& json) {
    switch (mode % 6) {
        case 0: {  // a saved animal record
            const UI::AnimalData kind(JToken::Parse(R"({"LandID": 0, "PartID": 0, "AnimalID": 1001, "MaxAmount": 5, "Limit": 1, "IsRare": 0})"));
            const UI::AnimalInfo info(json, kind);
            if (info.Amount < 0) Fail("negative amount");
            break;
        }
        case 1: {  // a saved technology record
            const UI::ProduceInfo info(json, UI::ProduceData(JToken::Parse(kProduce), UI::ProduceType::EvolveCost));
            if (info.Level < 0 || info.Level > UI::ProduceData::MaxLevel) Fail("level out of range");
            const float gain = info.GetGain();
            if (!(gain >= 0 && gain < 1)) Fail("gain out of range");
            (void)info.UpCost();
            break;
        }
        case 2: {  // a land row
            UI::LandData land(json, JToken::Parse(kEvolve));
            CheckLand(land);
            for (int level : {1, 2, 50, 1000}) {
                land.SetData(level, level % 3);
                CheckLand(land);
            }
            break;
        }
        case 3: {  // an evolve table
            UI::LandData land(JToken::Parse(kLand), json);
            for (int e = -1; e <= UI::EvolveData::MaxLevel + 1; ++e) {
                land.SetData(1, e);
                CheckLand(land);
            }
            break;
        }
        case 4: {  // the technology table
            const UI::ProduceData data(json, UI::ProduceType::AnimalCost);
            for (int level = -1; level <= UI::ProduceData::MaxLevel + 1; ++level) {
                const float gain = data.GetGainVal(level);
                if (!(gain >= 0 && gain < 1)) Fail("lowering gain out of range");
                const UI::Item price = data.GetUpCost(level);
                if (price.Amount < 0 || static_cast<int>(price.Type) > 3) Fail("bad price");
            }
            break;
        }
        default: {  // a map-piece row
            const UI::TableRow row("LandLimit", 0, json);
            const UI::LandPiece piece = UI::LandPiece::FromRow(row);
            UI::LandData land(JToken::Parse(kLand), JToken::Parse(kEvolve));
            land.SetLimit(row.Int("Level"), piece);
            (void)land.UpgradeLimit(row.Int("Level"));
            (void)land.GetPieces(INT32_MAX, INT32_MAX);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    JTokenPtr json;
    try {
        json = JToken::Parse(text);
    } catch (const Plume::Data::Json::JsonException&) {
        return 0;
    }
    if (!json) return 0;
    try {
        Run(data[0], json);
    } catch (const UI::TableError&) {
    } catch (const Plume::Data::Json::JsonException&) {
    }
    return 0;
}
