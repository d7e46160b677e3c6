// Writing and reading 10,000 records of eight members through the object mapper against
// nlohmann::json's typed conversion (to_json / from_json), in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/JsonMapper.h"

using namespace Plume::Data::Json;

namespace {

struct Animal {
    int32_t id = 0;
    int32_t land = 0;
    int64_t bornAt = 0;
    float likability = 0;
    bool rare = false;
    std::string name;
    std::string kind;
    std::vector<int32_t> outings;

    // Binds each JSON key to the member it is read into and written from. The keys match the names
    // in the nlohmann list below, and must stay so, because one text feeds both readers; a member
    // added here belongs there too, or the two sides do unequal work.
    static void JsonMembers(JsonMemberList<Animal>& m) {
        m.Field("id", &Animal::id);
        m.Field("land", &Animal::land);
        m.Field("bornAt", &Animal::bornAt);
        m.Field("likability", &Animal::likability);
        m.Field("rare", &Animal::rare);
        m.Field("name", &Animal::name);
        m.Field("kind", &Animal::kind);
        m.Field("outings", &Animal::outings);
    }
};

// Generates free to_json and from_json functions, which nlohmann finds through the argument's
// namespace, so this has to stay in the same namespace as Animal. Its from_json throws when a
// listed key is absent.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Animal, id, land, bornAt, likability, rare, name, kind, outings)

const std::vector<Animal>& Records() {
    static const std::vector<Animal> records = [] {
        std::vector<Animal> list(10000);
        for (int32_t i = 0; i < 10000; ++i) {
            Animal& a = list[i];
            a.id = i;
            a.land = i % 8;
            // The product is computed in 32 bits before it is widened; the largest, 9999 * 977 =
            // 9,769,023, fits.
            a.bornAt = 1700000000000ll + i * 977;
            // Steps of a quarter from 0 to 24.75, each exact in a float.
            a.likability = (i % 100) * 0.25f;
            a.rare = i % 7 == 0;
            a.name = "Animal " + std::to_string(i);
            a.kind = i % 2 ? "rabbit" : "panda";
            a.outings = {i % 5, i % 11, 3};
        }
        return list;
    }();
    return records;
}

const std::string& Text() {
    // Made by the mapper once, on the first call, and then shared by both read cases.
    static const std::string text = JsonMapper::ToJson(Records());
    return text;
}

void BM_Write_Mapper(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = JsonMapper::ToJson(Records());
        benchmark::DoNotOptimize(text);
    }
}

void BM_Write_Nlohmann(benchmark::State& state) {
    for (auto _ : state) {
        // The timed work includes building a whole json tree from the records before it is written
        // out.
        std::string text = nlohmann::json(Records()).dump();
        benchmark::DoNotOptimize(text);
    }
}

void BM_Read_Mapper(benchmark::State& state) {
    // Fetched ahead of the loop so that making the text is not timed.
    const std::string& text = Text();
    for (auto _ : state) {
        std::vector<Animal> records = JsonMapper::ToObject<std::vector<Animal>>(text);
        benchmark::DoNotOptimize(records);
    }
}

void BM_Read_Nlohmann(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        std::vector<Animal> records = nlohmann::json::parse(text).get<std::vector<Animal>>();
        benchmark::DoNotOptimize(records);
    }
}

}  // namespace

BENCHMARK(BM_Write_Mapper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Mapper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Nlohmann)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
