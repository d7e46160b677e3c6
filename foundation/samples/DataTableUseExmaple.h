#pragma once
// Sample reader of a positional table: `config` holds tables by name, and its "level" table is
// {"Values": [[level, made-speed cost, made-speed value, gear-count cost, gear count], ...]}, where a
// null cost leaves that level out of its map. A missing table, a short row, a cell of the wrong kind or
// a level given twice fails with the table and the row named (logged when the sample starts).
#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "foundation/halden/ComponentData.h"
#include "foundation/samples/TextAssetField.h"
#include "json/JToken.h"

class DataTableUseExmaple : public engine::Behaviour {
public:
    std::shared_ptr<const engine::TextAsset> config;
    Plume::Data::Json::JObjectPtr _jObject;
    int MaxMadeSpeedLevel = 0;
    std::map<int, Halden::ComponentData<float>> LevelMadeSpeedDataMap;
    std::map<int, Halden::ComponentData<int>> LevelGearCountDataMap;
    std::map<int, Halden::ComponentData<float>> LevelGearSpeedDataMap;
    std::map<int, Halden::ComponentData<float>> LevelGearRadiusDataMap;
    std::map<int, Halden::ComponentData<float>> LevelHammerHeightDataMap;
    std::map<int, Halden::ComponentData<float>> LevelHammerSpeedDataMap;
    std::map<int, Halden::ComponentData<float>> LevelDropSpeedDataMap;

    void Awake() override;
    void Start() override;
    // Throws std::runtime_error naming the table and the row.
    void ReadLevelData();
    void Serialize(engine::Fields& f) override;
};
