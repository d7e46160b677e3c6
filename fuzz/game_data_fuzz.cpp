// Any bytes as the game data's saved document "DataJson" and as the "Date" header of the clock's
// time source. The document is stored as the game stores it and the data modules load as at a
// start: the totals are never negative, and saved and loaded again they come back the same (a
// damaged member keeps its stored text until its value changes). A date that reads gives Unix
// seconds whose own header text reads to the same seconds. Nothing may crash, throw or leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/modules/ModManager.h"
#include "foundation/security/Encoding.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "fuzz/TempFolder.h"
#include "game/data/BigInteger.h"
#include "game/boot/DataRoot.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/ModTime.h"

namespace {

using UI::GameData;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

struct Totals {
    std::string coin, love;
    int32_t power = 0, diamond = 0;
    bool operator==(const Totals&) const = default;
};

// The data modules made and loaded, as at a start; their totals.
Totals Start() {
    engine::Application::Reset();
    UI::BaseModJson::ReleaseAllHeld();
    UI::EconomyHooks::Reset();
    GameData::IsGuideDone = false;
    UI::DataRoot::Create();
    engine::Application::Frame(0);
    GameData* data = GameData::Ins();
    if (!data) Fail("no game data after a start");
    if (data->TotalCoin().Sign() < 0 || data->TotalLove().Sign() < 0) Fail("negative coins or love");
    if (data->TotalPower() < 0 || data->TotalDiamond() < 0) Fail("negative power or diamonds");
    return {data->TotalCoin().ToString(), data->TotalLove().ToString(), data->TotalPower(), data->TotalDiamond()};
}

void SaveAndStop() {
    UI::ModManager::Ins()->SaveAllMod();
    UI::DataStorage::Ins()->Save();
    engine::PlayerPrefs::Save();
    engine::Application::Reset();
}

void ReadDocument(std::string_view text) {
    engine::PlayerPrefs::DeleteAll();
    // The game stores its own text; other bytes are a damaged entry as the store file holds it.
    if (Plume::Security::Encoding::IsValidUtf8(text))
        Plume::Security::PlayerPrefsAES::SetString(GameData::kSaveKey, text);
    else
        engine::PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(GameData::kSaveKey), text);
    const Totals first = Start();
    SaveAndStop();
    const Totals again = Start();
    engine::Application::Reset();
    if (!(first == again))
        Fail("saved and loaded again, the totals changed: coins " + first.coin + " -> " + again.coin + ", love " +
             first.love + " -> " + again.love + ", power " + std::to_string(first.power) + " -> " +
             std::to_string(again.power) + ", diamonds " + std::to_string(first.diamond) + " -> " +
             std::to_string(again.diamond));
}

void ReadDate(std::string_view text) {
    const std::optional<int64_t> seconds = UI::ModTime::ParseHttpDate(text);
    if (!seconds) return;
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const UI::GameDate d = UI::ModTime::ToDate(*seconds);
    if (d.year < 0 || d.year > 9999) return;  // a leap second of 9999-12-31 runs past four digits
    char header[64];
    std::snprintf(header, sizeof header, "%s, %02d %s %04lld %02d:%02d:%02d GMT", kDays[d.dayOfWeek], d.day,
                  kMonths[d.month - 1], static_cast<long long>(d.year), d.hour, d.minute, d.second);
    const std::optional<int64_t> again = UI::ModTime::ParseHttpDate(header);
    if (again != seconds) Fail(std::string("the date's own header does not read back: ") + header);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    engine::PlayerPrefs::Open(fuzz::TempFolder("game_data_fuzz") / "prefs.sqlite");
    std::atexit([] {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadDate(text);
    ReadDocument(text);
    return 0;
}
