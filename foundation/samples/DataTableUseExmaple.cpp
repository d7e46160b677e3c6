/*
 * Turns a JSON text asset into two maps keyed by level. Awake parses the text into _jObject, and
 * Start then has ReadLevelData walk the rows, so Awake must run first. Both log a failure instead
 * of passing it on, and the maps and the top level change together or not at all.
 */
#include "foundation/samples/DataTableUseExmaple.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(DataTableUseExmaple, "DataTableUseExmaple");

using Plume::Data::Json::JObject;
using Plume::Data::Json::JTokenPtr;

namespace {

constexpr const char* kTable = "level";

[[noreturn]] void Fail(int row, const std::string& what) {
    throw std::runtime_error("table \"" + std::string(kTable) + "\" row " + std::to_string(row) + ": " + what);
}

// Accepts a null pointer as well as a cell of another kind; row and column, counted from 0, serve
// the message only.
double Number(const JTokenPtr& cell, int row, int column) {
    if (!cell || !cell->IsNumber()) Fail(row, "cell " + std::to_string(column) + " is not a number");
    return cell->AsDouble();
}

}  // namespace

void DataTableUseExmaple::Awake() {
    _jObject = nullptr;
    // Without a config _jObject stays null and nothing is logged here; ReadLevelData reports it
    // when Start runs.
    if (!config) return;
    try {
        _jObject = JObject::Parse(config->text());
    } catch (const std::exception& e) {
        engine::Log::Error("DataTableUseExmaple: " + config->path() + " is not a JSON object: " + e.what());
    }
}

void DataTableUseExmaple::Start() {
    try {
        ReadLevelData();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("DataTableUseExmaple: ") + e.what());
    }
}

void DataTableUseExmaple::ReadLevelData() {
    if (!_jObject) throw std::runtime_error(std::string("table \"") + kTable + "\": no config");
    JTokenPtr table = (*_jObject)[kTable];
    // A table that is not an object leaves rows null, so the one test below covers that case and a
    // missing array.
    JTokenPtr rows = table->IsObject() ? (*table)["Values"] : JTokenPtr();
    if (!rows || !rows->IsArray()) {
        throw std::runtime_error(std::string("table \"") + kTable + "\" is missing or has no \"Values\" array");
    }
    // Read whole before anything is kept: a bad row leaves the maps as they were.
    std::map<int, Halden::ComponentData<float>> madeSpeed;
    std::map<int, Halden::ComponentData<int>> gearCount;
    // Starts from the present value, so a table without a single made-speed cost keeps the
    // serialized number.
    int maxMadeSpeed = MaxMadeSpeedLevel;
    std::set<int> seen;
    for (int r = 0; r < rows->Count(); ++r) {
        JTokenPtr row = (*rows)[r];
        if (!row->IsArray()) Fail(r, "is not an array");
        if (row->Count() < 5) Fail(r, "has " + std::to_string(row->Count()) + " cells, 5 are needed");
        const double levelNumber = Number((*row)[0], r, 0);
        const int level = static_cast<int>(levelNumber);
        // The cast drops the fraction: 2.5 becomes 2, differs from the cell and fails the row.
        if (level != levelNumber) Fail(r, "the level is not a whole number");
        // A set of its own is needed because a level with both costs left out enters neither map,
        // yet must still count as given.
        if (!seen.insert(level).second) Fail(r, "level " + std::to_string(level) + " is given twice");
        // When the cost is left out, its value cell is not checked either. [3, 100, 1.5, null,
        // null] adds level 3 to the made-speed map only.
        if ((*row)[1]->IsValid()) {
            const double cost = Number((*row)[1], r, 1);
            const float value = static_cast<float>(Number((*row)[2], r, 2));
            madeSpeed.emplace(level, Halden::ComponentData<float>(level, cost, value));
            maxMadeSpeed = level;
        }
        if ((*row)[3]->IsValid()) {
            const double cost = Number((*row)[3], r, 3);
            const double count = Number((*row)[4], r, 4);
            if (count != static_cast<int>(count)) Fail(r, "cell 4 is not a whole number");
            gearCount.emplace(level, Halden::ComponentData<int>(level, cost, static_cast<int>(count)));
        }
    }
    // Replaces the old maps whole, so reading again does not mix levels from two tables.
    LevelMadeSpeedDataMap = std::move(madeSpeed);
    LevelGearCountDataMap = std::move(gearCount);
    MaxMadeSpeedLevel = maxMadeSpeed;
}

void DataTableUseExmaple::Serialize(engine::Fields& f) {
    f("config", config);
    f("MaxMadeSpeedLevel", MaxMadeSpeedLevel);
}
