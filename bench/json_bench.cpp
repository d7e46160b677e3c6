// Parse and compact-write speed of the game's JSON library against RapidJSON and nlohmann::json,
// and parse speed against simdjson's DOM (the fastest reader on this machine, which builds a
// read-only tape rather than a tree), on three generated inputs of 0.5 to 1 MB: a saved-game-
// like document, a table of rows, and the whole saved state of a long game (every data module's
// document under its key; bench/LongGame.h).
// The Parse cases of ours and nlohmann::json also report the heap bytes the parsed document holds:
// the usable size of each block from the global operator new, plus the blocks of our token pool
// (RapidJSON and simdjson allocate through malloc and are not counted). simdjson's parser is made
// once and reused, as it is meant to be used (its document lives in the parser).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include "bench/LongGame.h"

#include "json/JToken.h"
#include "json/NodePool.h"

namespace {

std::atomic<int64_t> liveBytes{0};

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace Plume::Data::Json;

using BenchGame::Random;

const char* const kNames[] = {"快乐农场", "阳光牧场", "熊猫乐园", "企鹅冰湖", "长颈鹿草原", "狮子山",
                              "海豚湾", "蝴蝶谷"};

std::string BigIntegerText(Random& random) { return random.BigInteger(3, 8); }

// A saved game: player data, lands with animals, shop and task records.
std::string MakeSaveGame() {
    Random random;
    JObjectPtr root = JObject::New();
    root->Set("version", 7);
    root->Set("lastSave", int64_t{1798000000123});
    JObjectPtr player = JObject::New();
    player->Set("name", "游客12345");
    player->Set("coins", BigIntegerText(random));
    player->Set("love", BigIntegerText(random));
    player->Set("diamonds", 1250);
    player->Set("musicOn", true);
    player->Set("volume", 0.8f);
    root->Set("player", player);
    JArrayPtr lands = JArray::New();
    std::string text;
    for (int land = 0; text.size() < 1000000; ++land) {
        JObjectPtr entry = JObject::New();
        entry->Set("id", land);
        entry->Set("name", kNames[land % 8]);
        entry->Set("level", random.Range(1, 200));
        entry->Set("earning", BigIntegerText(random));
        entry->Set("progress", random.Unit());
        entry->Set("boostEnd", int64_t{1798000000} + random.Range(0, 100000));
        entry->Set("unlocked", random.Next() % 2 == 0);
        JArrayPtr animals = JArray::New();
        for (int a = 0; a < 6; ++a) {
            JObjectPtr animal = JObject::New();
            animal->Set("id", land * 100 + a);
            animal->Set("love", random.Unit() * 1000.0f);
            animal->Set("speed", 1.0 + random.Unit());
            animal->Set("nick", kNames[(land + a) % 8]);
            animal->Set("gain", BigIntegerText(random));
            JObjectPtr position = JObject::New();
            position->Set("x", random.Unit() * 100.0f - 50.0f);
            position->Set("y", random.Unit() * 100.0f - 50.0f);
            animal->Set("pos", position);
            animals->Add(animal);
        }
        entry->Set("animals", animals);
        lands->Add(entry);
        if (land % 64 == 0) text = root->ToString() + lands->ToString();
    }
    root->Set("lands", lands);
    return root->ToString();
}

// A table: 5,000 rows of mixed numbers.
std::string MakeTable() {
    Random random;
    JArrayPtr rows = JArray::New();
    for (int i = 0; i < 5000; ++i) {
        JObjectPtr row = JObject::New();
        row->Set("id", 10000 + i);
        row->Set("type", random.Range(1, 12));
        row->Set("cost", random.Range(1, 1000000));
        row->Set("costGrow", 1.0f + random.Unit());
        row->Set("earning", int64_t{random.Range(1, 1000000)} * 1000003);
        row->Set("rate", random.Unit() / 100.0f);
        row->Set("time", random.Range(0, 86400));
        row->Set("weight", random.Unit() * 1000.0f);
        row->Set("limit", random.Range(-100, 100));
        JArrayPtr levels = JArray::New();
        for (int l = 0; l < 4; ++l) levels->Add(random.Range(0, 5000));
        row->Set("levels", levels);
        rows->Add(row);
    }
    return rows->ToString();
}

const std::string& Input(int which) {
    static const std::string saveGame = MakeSaveGame();
    static const std::string table = MakeTable();
    static const std::string longGame = BenchGame::LongGame::Make().WholeSave()->ToString();
    return which == 0 ? saveGame : which == 1 ? table : longGame;
}

void SetCounters(benchmark::State& state, std::size_t bytes, int64_t documentBytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    if (documentBytes >= 0) state.counters["doc_bytes"] = static_cast<double>(documentBytes);
}

void ParseOurs(benchmark::State& state, int which) {
    const std::string& text = Input(which);
    int64_t documentBytes = 0;
    for (auto _ : state) {
        int64_t before = liveBytes.load() + Detail::PoolBytes();
        JTokenPtr token = JToken::Parse(text);
        documentBytes = liveBytes.load() + Detail::PoolBytes() - before;
        benchmark::DoNotOptimize(token.get());
    }
    SetCounters(state, text.size(), documentBytes);
}

void ParseRapid(benchmark::State& state, int which) {
    const std::string& text = Input(which);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(&document);
    }
    SetCounters(state, text.size(), -1);
}

void ParseSimdjson(benchmark::State& state, int which) {
    const simdjson::padded_string text(Input(which));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(&document);
    }
    SetCounters(state, text.size(), -1);
}

void ParseNlohmann(benchmark::State& state, int which) {
    const std::string& text = Input(which);
    int64_t documentBytes = 0;
    for (auto _ : state) {
        int64_t before = liveBytes.load();
        nlohmann::json document = nlohmann::json::parse(text);
        documentBytes = liveBytes.load() - before;
        benchmark::DoNotOptimize(&document);
    }
    SetCounters(state, text.size(), documentBytes);
}

void WriteOurs(benchmark::State& state, int which) {
    JTokenPtr token = JToken::Parse(Input(which));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = token->ToString();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetCounters(state, size, -1);
}

void WriteRapid(benchmark::State& state, int which) {
    rapidjson::Document document;
    document.Parse(Input(which).data(), Input(which).size());
    std::size_t size = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        size = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    SetCounters(state, size, -1);
}

void WriteNlohmann(benchmark::State& state, int which) {
    nlohmann::json document = nlohmann::json::parse(Input(which));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = document.dump();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetCounters(state, size, -1);
}

// Every case of one input, in the order parse (ours, RapidJSON, simdjson, nlohmann), write (ours,
// RapidJSON, nlohmann), so that ours and its peers run next to each other.
#define JSON_BENCH_INPUT(Name, which)                                                                       \
    void BM_Parse_##Name##_Ours(benchmark::State& state) { ParseOurs(state, which); }                   \
    void BM_Parse_##Name##_RapidJSON(benchmark::State& state) { ParseRapid(state, which); }             \
    void BM_Parse_##Name##_Simdjson(benchmark::State& state) { ParseSimdjson(state, which); }           \
    void BM_Parse_##Name##_Nlohmann(benchmark::State& state) { ParseNlohmann(state, which); }           \
    void BM_Write_##Name##_Ours(benchmark::State& state) { WriteOurs(state, which); }                   \
    void BM_Write_##Name##_RapidJSON(benchmark::State& state) { WriteRapid(state, which); }             \
    void BM_Write_##Name##_Nlohmann(benchmark::State& state) { WriteNlohmann(state, which); }           \
    BENCHMARK(BM_Parse_##Name##_Ours)->Unit(benchmark::kMicrosecond);                                   \
    BENCHMARK(BM_Parse_##Name##_RapidJSON)->Unit(benchmark::kMicrosecond);                              \
    BENCHMARK(BM_Parse_##Name##_Simdjson)->Unit(benchmark::kMicrosecond);                               \
    BENCHMARK(BM_Parse_##Name##_Nlohmann)->Unit(benchmark::kMicrosecond);                               \
    BENCHMARK(BM_Write_##Name##_Ours)->Unit(benchmark::kMicrosecond);                                   \
    BENCHMARK(BM_Write_##Name##_RapidJSON)->Unit(benchmark::kMicrosecond);                              \
    BENCHMARK(BM_Write_##Name##_Nlohmann)->Unit(benchmark::kMicrosecond);

JSON_BENCH_INPUT(SaveGame, 0)
JSON_BENCH_INPUT(Table, 1)
JSON_BENCH_INPUT(LongGame, 2)

}  // namespace

BENCHMARK_MAIN();
