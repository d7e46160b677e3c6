// The encrypted preference store against the plain engine store it sits on, in the same run.
// Targets: an encrypted get or set of a short value under 2 us; a Save of 200 changed keys under 10 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/PlayerPrefs.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace {

using Encrypted = Plume::Security::PlayerPrefsAES;

// Opens a new database for the benchmark that holds it and removes it at scope end. The preference
// calls are static and name no store, so they reach whichever one is open. Two of these must not
// be alive at once: both would use the same folder, and the first to end would delete it.
class TempStore {
public:
    TempStore() {
        // The process id keeps two runs at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("prefs_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
    }
    ~TempStore() {
        // The store is closed before its folder, with the database file in it, is deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

const std::string kValue = "{\"Coin\":\"123456789012\"}";  // 23 bytes

void BM_PlainSet(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) engine::PlayerPrefs::SetString("LastSignTime", kValue);
}

void BM_EncryptedSet(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) Encrypted::SetString("LastSignTime", kValue);
}

void BM_PlainGet(benchmark::State& state) {
    TempStore store;
    // Stored before the loop so that the timed reads find an entry under the key.
    engine::PlayerPrefs::SetString("LastSignTime", kValue);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString("LastSignTime"));
}

void BM_EncryptedGet(benchmark::State& state) {
    TempStore store;
    Encrypted::SetString("LastSignTime", kValue);
    for (auto _ : state) benchmark::DoNotOptimize(Encrypted::GetString("LastSignTime"));
}

void BM_EncryptedSetLong(benchmark::State& state) {
    TempStore store;
    int64_t i = 1700000000;
    // The number grows on each pass, starting with 1700000001, so no two passes store the same
    // value.
    for (auto _ : state) Encrypted::SetLong("last_leave_time", ++i);
}

void BM_EncryptedGetFloat(benchmark::State& state) {
    TempStore store;
    Encrypted::SetFloat("powerValue", 123.5f);
    for (auto _ : state) benchmark::DoNotOptimize(Encrypted::GetFloat("powerValue"));
}

// A Save of 200 changed keys; the sets that change them are not timed.
template <bool kEncrypted>
void Save200(benchmark::State& state) {
    TempStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("key" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round number is appended to the value, so round 1 ends in 1 and round 2 in 2, and
        // all 200 keys hold a new text before each Save.
        ++round;
        for (const auto& key : keys) {
            std::string value = kValue + std::to_string(round);
            // Chosen at compile time; both variants then time the same Save call, and differ only
            // in the texts they stored.
            if constexpr (kEncrypted) {
                Encrypted::SetString(key, value);
            } else {
                engine::PlayerPrefs::SetString(key, value);
            }
        }
        state.ResumeTiming();
        // A failure marks the run as an error instead of letting its time pass for a result.
        if (!engine::PlayerPrefs::Save()) state.SkipWithError("Save failed");
    }
}

void BM_PlainSave200(benchmark::State& state) { Save200<false>(state); }
void BM_EncryptedSave200(benchmark::State& state) { Save200<true>(state); }

BENCHMARK(BM_PlainSet);
BENCHMARK(BM_EncryptedSet);
BENCHMARK(BM_PlainGet);
BENCHMARK(BM_EncryptedGet);
BENCHMARK(BM_EncryptedSetLong);
BENCHMARK(BM_EncryptedGetFloat);
BENCHMARK(BM_PlainSave200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncryptedSave200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
