/*
 * Builds a made-up save from pseudo-random draws and turns it into JSON trees. LongGame::Make
 * fills vectors of plain records from a single Random with a constant seed, so repeated calls in
 * one program give equal games. Document then reads those records without changing them and builds
 * a new tree on each call, which lets the same game be saved over and over. WholeSave calls
 * Document for each module index and gathers the results under kKeys, so the order of kKeys and
 * the cases in Document must agree.
 */
#pragma once
// The saved state of a long game, for the JSON and save benchmarks: a player some months in, with
// every land bought and evolved, thousands of animals, a full fishing handbook, a year of sign-in
// and daily records. Each data module keeps plain records and makes its saved document from them
// when it saves, as the game's modules do; Document(i) is module i's document.

#include <cstdint>
#include <string>
#include <vector>

#include "json/JToken.h"

namespace BenchGame {

using namespace Plume::Data::Json;

// Small deterministic generator of the benchmarks' inputs.
struct Random {
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : state(seed) {}
    uint64_t state;
    // A linear congruential step; the unsigned multiply and add wrap modulo 2^64 by design. The
    // low bits of such a generator repeat after short periods, so only the top 31 are returned,
    // which also keeps the result non-negative as an int32_t.
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    // The high end is exclusive and must be greater than low, since an equal pair would take a
    // remainder by zero. Range(0, 8) gives 0 to 7, and Range(-90000, 90000) gives -90000 to 89999.
    int32_t Range(int32_t low, int32_t high) { return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low)); }
    // One of a million even steps from 0 to 0.999999, so 1 is not reached.
    float Unit() { return static_cast<float>(Next() % 1000000) / 1000000.0f; }
    bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
    // The decimal text of a big integer (coins and love grow far past 64 bits in a long game).
    std::string BigInteger(int minGroups, int maxGroups) {
        // The first group is 1 to 998 and later ones are 100 to 998, so each later group adds
        // exactly three digits and no zero leads. maxGroups is exclusive: BigInteger(12, 14)
        // appends 12 or 13 groups, giving 37 to 42 digits.
        std::string text = std::to_string(Range(1, 999));
        for (int i = Range(minGroups, maxGroups); i > 0; --i) text += std::to_string(Range(100, 999));
        return text;
    }
};

// Make fills this and the other records by position in braces, so swapping two members of the same
// type would compile and silently exchange their values.
struct Land {
    int32_t id, level, evolve, state;
    std::string earning, upgradeCost;
    int64_t boostEnd;
    float progress;
};
struct Animal {
    int32_t id, land, type, level;
    float love, x, y;
    int64_t born;
    // Empty when the animal has no nickname; Document then leaves the key out.
    std::string nick;
};
struct Fish {
    int32_t id, caught;
    float biggest;
    int64_t first;
};
struct Task {
    int32_t id, progress, state;
};

struct LongGame {
    static constexpr int kModules = 7;
    // The index here is the module number that Document switches on. Raising kModules without
    // adding a key leaves a null pointer at the end, and Document would answer the new index with
    // its default case.
    static constexpr const char* kKeys[kModules] = {"DataJson",  "LandJson", "AnimalJson", "FishJson",
                                                    "TaskJson",  "SignJson", "StatJson"};

    std::string coins, love;
    int32_t power = 0, diamonds = 0;
    int64_t saveTime = 1798000000;
    std::vector<Land> lands;
    std::vector<Animal> animals;
    std::vector<Fish> fish;
    std::vector<Task> tasks;
    std::vector<int32_t> signDays;     // a year of sign-in rewards taken
    std::vector<int64_t> dailyCoins;   // coins earned per day, two years
    std::vector<int32_t> dailyVideos;  // rewarded videos watched per day

    static LongGame Make() {
        static const char* const kNicks[] = {"小白", "团团", "圆圆", "Lucky", "花花", "Momo", "胖虎", "Kiki"};
        // Everything below draws from this one sequence in turn, so adding, removing or moving a
        // draw changes all the values after it and with them the benchmarks' input.
        Random random(0x2545F4914F6CDD1Dull);
        LongGame game;
        game.coins = random.BigInteger(12, 14);
        game.love = random.BigInteger(9, 11);
        game.power = 87;
        game.diamonds = 12450;
        for (int i = 0; i < 360; ++i) {
            // Ids run from 1000 to 1359. The boost end falls on either side of saveTime, so some
            // boosts are over and others still run.
            game.lands.push_back({1000 + i, random.Range(1, 300), random.Range(0, 5), random.Range(0, 3),
                                  random.BigInteger(4, 9), random.BigInteger(5, 10),
                                  game.saveTime + random.Range(-90000, 90000), random.Unit()});
        }
        for (int i = 0; i < 4000; ++i) {
            // The land is drawn from the same 1000 to 1359, so each animal refers to an existing
            // land. About one in ten gets a nickname, and only those make the extra draw that
            // picks it.
            game.animals.push_back({i, 1000 + random.Range(0, 360), random.Range(1, 120), random.Range(1, 50),
                                    random.Unit() * 5000.0f, random.Unit() * 60.0f - 30.0f,
                                    random.Unit() * 60.0f - 30.0f, game.saveTime - random.Range(0, 9000000),
                                    random.Chance(10) ? kNicks[random.Range(0, 8)] : ""});
        }
        for (int i = 0; i < 600; ++i) {
            game.fish.push_back({20000 + i, random.Range(0, 400), 10.0f + random.Unit() * 190.0f,
                                 game.saveTime - random.Range(0, 9000000)});
        }
        for (int i = 0; i < 800; ++i) game.tasks.push_back({300000 + i, random.Range(0, 10000), random.Range(0, 3)});
        for (int i = 0; i < 365; ++i) game.signDays.push_back(random.Range(0, 8));
        // The first factor is widened before multiplying because the product can reach about 9.7 *
        // 10^12, far past 32 bits.
        for (int i = 0; i < 730; ++i) game.dailyCoins.push_back(int64_t{random.Range(1, 1 << 30)} * random.Range(1, 9000));
        for (int i = 0; i < 730; ++i) game.dailyVideos.push_back(random.Range(0, 30));
        return game;
    }

    // Module i's saved document, made from the records.
    JObjectPtr Document(int module) const {
        JObjectPtr doc = JObject::New();
        doc->Set("saveTime", saveTime);
        switch (module) {
            case 0:
                // Coins and love go in as decimal strings, as their 28 or more digits fit no
                // 64-bit integer.
                doc->Set("coin", coins);
                doc->Set("love", love);
                doc->Set("power", power);
                doc->Set("diamond", diamonds);
                doc->Set("guideDone", true);
                doc->Set("pushOption", true);
                doc->Set("quality", 100);
                break;
            case 1: {
                JArrayPtr rows = JArray::New();
                for (const Land& land : lands) {
                    JObjectPtr row = JObject::New();
                    row->Set("id", land.id);
                    row->Set("lv", land.level);
                    row->Set("evo", land.evolve);
                    row->Set("st", land.state);
                    row->Set("earn", land.earning);
                    row->Set("cost", land.upgradeCost);
                    row->Set("boost", land.boostEnd);
                    row->Set("prog", land.progress);
                    rows->Add(row);
                }
                doc->Set("lands", rows);
                break;
            }
            case 2: {
                JArrayPtr rows = JArray::New();
                for (const Animal& animal : animals) {
                    JObjectPtr row = JObject::New();
                    row->Set("id", animal.id);
                    row->Set("land", animal.land);
                    row->Set("type", animal.type);
                    row->Set("lv", animal.level);
                    row->Set("love", animal.love);
                    // The position is a two-element array, x first, which gives each animal row a
                    // nested container.
                    JArrayPtr position = JArray::New();
                    position->Add(animal.x);
                    position->Add(animal.y);
                    row->Set("pos", position);
                    row->Set("born", animal.born);
                    if (!animal.nick.empty()) row->Set("nick", animal.nick);
                    rows->Add(row);
                }
                doc->Set("animals", rows);
                break;
            }
            case 3: {
                JArrayPtr rows = JArray::New();
                for (const Fish& one : fish) {
                    JObjectPtr row = JObject::New();
                    row->Set("id", one.id);
                    row->Set("n", one.caught);
                    row->Set("max", one.biggest);
                    row->Set("t", one.first);
                    rows->Add(row);
                }
                doc->Set("book", rows);
                break;
            }
            case 4: {
                JArrayPtr rows = JArray::New();
                for (const Task& task : tasks) {
                    JObjectPtr row = JObject::New();
                    row->Set("id", task.id);
                    row->Set("p", task.progress);
                    row->Set("s", task.state);
                    rows->Add(row);
                }
                doc->Set("tasks", rows);
                break;
            }
            case 5: {
                JArrayPtr days = JArray::New();
                for (int32_t day : signDays) days->Add(day);
                doc->Set("days", days);
                doc->Set("round", 3);
                break;
            }
            // Module 6, the statistics; any index outside 0 to 5 lands here too, so a wrong one
            // gives this document and no error.
            default: {
                JArrayPtr coinsByDay = JArray::New();
                for (int64_t day : dailyCoins) coinsByDay->Add(day);
                JArrayPtr videos = JArray::New();
                for (int32_t day : dailyVideos) videos->Add(day);
                doc->Set("coins", coinsByDay);
                doc->Set("videos", videos);
                break;
            }
        }
        return doc;
    }

    // Every module's document under its key: what a whole saved game holds.
    JObjectPtr WholeSave() const {
        JObjectPtr whole = JObject::New();
        // Each document is nested as an object, not as JSON text inside a string, and carries its
        // own saveTime.
        for (int i = 0; i < kModules; ++i) whole->Set(kKeys[i], Document(i));
        return whole;
    }
};

}  // namespace BenchGame
