#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <utility>

#include "activities/achievements/AchievementMod.h"
#include "activities/festival/ChrActivityDialog.h"
#include "activities/festival/ChristmasMod.h"
#include "activities/festival/ModNewYear.h"
#include "activities/guide/GuideMod.h"
#include "activities/signin/DailySign.h"
#include "activities/signin/MonthSignMod.h"
#include "activities/tasks/DailyTask.h"
#include "activities/tasks/TaskController.h"
#include "minigames/lucky/LuckyGameMod.h"
#include "minigames/flipcard/CardsController.h"
#include "minigames/flipcard/FanPaiGameDialog.h"
#include "minigames/insects/BuChongGameDialog.h"
#include "minigames/insects/GrassAction.h"
#include "minigames/points/LittleGamePointController.h"
#include "app/AnimalState.h"
#include "app/AudioState.h"
#include "app/FishingState.h"
#include "app/ParkState.h"
#include "app/HostWiring.h"
#include "app/Interrupt.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/services/FolderLock.h"
#include "engine/services/Paths.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/Localization.h"
#include "game/boot/GameScenes.h"
#include "game/boot/GameTables.h"
#include "game/boot/LoadingPanel.h"
#include "foundation/modules/ModManager.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/shop/ShopMod.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "game/data/ModTime.h"
#include "foundation/security/AESKey.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/DESKey.h"
#include "foundation/security/DESUtil.h"
#include "json/JToken.h"

namespace app {
namespace {

engine::Setting<int64_t> kStartTime{"script.start-time", engine::Clock::kDefaultStartUnixMilliseconds,
                                    "Wall-clock start of simulated time, in Unix milliseconds"};
engine::Setting<int> kUtcOffset{"script.utc-offset", 28800,
                                "Local time zone of simulated time, in seconds east of UTC"};
engine::Setting<int64_t> kRandomSeed{"script.random-seed", 1,
                                     "Seed of the game's random source under simulated time, so that a script plays the same way each run"};

// Real seconds a script's wait lets a transfer without a time-out of its own run before time goes on.
constexpr double kLongestTransferWait = 30.0;

// The longest single wait a script may ask for: a week of play.
constexpr double kMaxWaitSeconds = 7 * 24 * 3600.0;

double ParseNumber(const char* command, const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw ScriptRunner::CommandError(std::string(command) + ": \"" + text + "\" is not a number");
    return value;
}

}  // namespace

// Simulated wall time runs from the start setting through the longest script; beyond year 9999 (or
// before 1970) it would overflow the clock's arithmetic.
constexpr int64_t kLatestStartMilliseconds = 253402300799999;
constexpr int kLargestUtcOffset = 18 * 3600;

GameSession::GameSession(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Simulated) {
        const int64_t start = kStartTime.Get();
        const int offset = kUtcOffset.Get();
        if (start < 0 || start > kLatestStartMilliseconds)
            throw StartError("the setting script.start-time must lie from 0 to " +
                             std::to_string(kLatestStartMilliseconds) + " (Unix milliseconds)");
        if (offset < -kLargestUtcOffset || offset > kLargestUtcOffset)
            throw StartError("the setting script.utc-offset must lie from -64800 to 64800 (seconds)");
        engine::Clock::UseSimulated(start, offset);
        const int64_t seed = kRandomSeed.Get();
        if (seed < 0 || seed > UINT32_MAX)
            throw StartError("the setting script.random-seed must lie from 0 to 4294967295");
        engine::Random::Default().Seed(static_cast<uint32_t>(seed));
    } else {
        engine::Clock::UseReal();
    }
    // Game code's pictures of the screen (photo mode): the window's frame, or off screen without one.
    engine::render::FrameCapture::SetSource([this](std::string* error) -> std::optional<engine::render::FramePixels> {
        engine::render::Renderer* renderer = FrameRenderer(error);
        if (!renderer) return std::nullopt;
        renderer->DrawFrame();
        return renderer->Capture();
    });
}

GameSession::~GameSession() {
    engine::render::FrameCapture::SetSource(nullptr);
    if (!quit_) Quit();
}

namespace {

// Encrypts a probe with the setting's value beside the other half's default, so that the error
// names the one setting at fault (and never its value).
template <typename Util>
void CheckKeySetting(const engine::Setting<std::string>& key, const engine::Setting<std::string>& iv, bool checkKey) {
    try {
        Util::Encrypt("probe", checkKey ? key.Get() : key.Default(), checkKey ? iv.Default() : iv.Get());
    } catch (const std::exception& e) {
        const std::string& name = checkKey ? key.Name() : iv.Name();
        throw GameSession::StartError("the setting " + name + " is not usable: " + e.what());
    }
}

}  // namespace

namespace {

// The welfare coin box's rest now: to its stored end on the game clock, else (a save from before the
// end was kept) the stored rest; -1 when neither is stored.
double WelfareBoxRest() {
    using Plume::Security::PlayerPrefsAES;
    if (!PlayerPrefsAES::hasKey("WelfareCoinBoxEnd")) return PlayerPrefsAES::GetFloat("WelfareCoinBox", -1);
    return PlayerPrefsAES::GetDouble("WelfareCoinBoxEnd", 0) - UI::ModTime::PreciseNow();
}

}  // namespace

void GameSession::CheckStart() {
    using namespace Plume::Security;
    for (bool checkKey : {true, false}) {
        CheckKeySetting<AESUtil>(AESKey::KeySetting(), AESKey::IVSetting(), checkKey);
        CheckKeySetting<DESUtil>(DESKey::KeySetting(), DESKey::IVSetting(), checkKey);
    }
    // The shipped tables before the saved game: a start on a table that does not read would check
    // (and clamp) the saved levels and counts against nothing.
    if (std::optional<std::string> problem = Game::GameTables::Check()) throw StartError(*problem);
    const std::filesystem::path dataDir = engine::Paths::DataDir();
    std::string error;
    bool inUse = false;
    folderLock_ = engine::FolderLock::Acquire(dataDir, error, inUse);
    if (!folderLock_) throw StartError(error);
    if (!engine::PlayerPrefs::Open(dataDir / "prefs.sqlite")) {
        std::string why = engine::PlayerPrefs::OpenError();
        engine::PlayerPrefs::Close();
        folderLock_.reset();
        throw StartError("the saved game cannot be used (" + why +
                         "); it is kept as it is, and the game does not start over it");
    }
}

void GameSession::Boot() {
    CheckStart();
    booted_ = true;
    WireHost();
    // Sound in play; a script sounds only where its caller chose a driver (tests pick the disk driver
    // that writes the mix to a file), so acceptance runs stay silent on a developer's machine.
    if (mode_ == Mode::Play || std::getenv("SDL_AUDIODRIVER")) engine::AudioDevice::Open();
    // The boot scene starts the game: the data modules, the root dialog stack, the client and the
    // loading panel, which brings in the park.
    engine::SceneManager::LoadScene(Game::GameScenes::kLoading);
    // The first frame runs Awake/Start of whatever the boot scene creates.
    engine::Application::Frame(0);
}

void GameSession::Wait(double seconds) {
    if (!(seconds >= 0) || seconds > kMaxWaitSeconds)
        throw ScriptRunner::CommandError("wait takes a number of seconds from 0 to 604800");
    // Frame by frame, so that a quit asked by the game or the phone (the back key) ends the wait.
    const long frames = std::lround(seconds * ScriptRunner::kFramesPerSecond);
    for (long i = 0; i < frames && !engine::Application::isQuitting() && !Interrupted(); ++i) {
        // Simulated time runs far ahead of the network: a transfer in flight runs in real time first,
        // so that what a script sees of a peer does not depend on the machine's speed.
        if (mode_ == Mode::Simulated) engine::Http::AwaitTransfers(kLongestTransferWait);
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
    }
}

void GameSession::Save() {
    // The data modules and the flat store write into the preference store, which is then committed.
    if (UI::ModManager* manager = UI::ModManager::Ins()) manager->SaveAllMod();
    if (UI::DataStorage* storage = UI::DataStorage::Ins()) storage->Save();
    if (!engine::PlayerPrefs::Save()) throw ScriptRunner::CommandError("saving failed (see the log)");
}

bool GameSession::Quit() {
    if (quit_) return true;
    quit_ = true;
    if (!booted_) return true;
    engine::Application::Quit();
    engine::AudioDevice::Close();
    const bool saved = engine::PlayerPrefs::Close();
    folderLock_.reset();
    if (!saved) std::cerr << "park: the game could not be saved (see the log above)\n";
    return saved;
}

engine::render::Renderer* GameSession::FrameRenderer(std::string* error) {
    if (engine::render::Renderer* main = engine::render::Renderer::Main()) return main;
    if (!offscreen_)
        offscreen_ = engine::render::Renderer::Offscreen(engine::render::Renderer::DefaultWidth(),
                                                         engine::render::Renderer::DefaultHeight(), error);
    return offscreen_.get();
}

std::string GameSession::Screenshot(const std::string& file) {
    std::string error;
    engine::render::Renderer* renderer = FrameRenderer(&error);
    if (!renderer) throw ScriptRunner::CommandError("shot: " + error);
    renderer->DrawFrame();
    if (!renderer->SavePng(file, &error)) throw ScriptRunner::CommandError("shot: " + error);
    return std::to_string(renderer->width()) + "x" + std::to_string(renderer->height());
}

namespace {

// ",\"game\":{...}" once the game data exists, else nothing.
std::string GameStateJson() {
    UI::GameData* data = UI::GameData::Ins();
    UI::DataStorage* storage = UI::DataStorage::Ins();
    UI::ModTime* clock = UI::ModTime::Ins();
    if (!data || !storage) return {};
    std::ostringstream out;
    out << ",\"game\":{\"coins\":\"" << data->TotalCoin().ToString() << "\",\"love\":\""
        << data->TotalLove().ToString() << "\",\"power\":" << data->TotalPower()
        << ",\"diamonds\":" << data->TotalDiamond() << ",\"tickets\":" << storage->ADTicket()
        << ",\"keys\":" << storage->GoldenKey() << ",\"AdWatchCount\":" << storage->_watchCount
        << ",\"shopAdFishingTimes\":" << storage->shopAdFishingTimes
        << ",\"shopAdAnimalIntPower\":" << storage->shopAdAnimalIntPower
        << ",\"LastDay\":" << UI::ModTime::LastDay();
    // The settings' switches, and the seconds each gift type still rests.
    auto flag = [](bool on) { return on ? "true" : "false"; };
    out << ",\"AdBtnMode\":" << flag(data->AdBtnMode) << ",\"PushOption\":" << flag(data->PushOption)
        << ",\"isAixinOn\":" << flag(storage->isAixinOn) << ",\"isHudongOn\":" << flag(storage->isHudongOn)
        << ",\"isDongwuOn\":" << flag(storage->isDongwuOn) << ",\"isDayNightOn\":" << flag(storage->isDayNightOn)
        << ",\"isWeatherOn\":" << flag(storage->isWeatherOn) << ",\"adRest\":{";
    const std::pair<UI::ItemType, const char*> giftTypes[] = {
        {UI::ItemType::Coin, "coin"}, {UI::ItemType::Love, "love"}, {UI::ItemType::Diamond, "diamond"}};
    for (size_t i = 0; i < std::size(giftTypes); ++i)
        out << (i ? "," : "") << "\"" << giftTypes[i].second << "\":"
            << std::max<int64_t>(data->GetAdCd(giftTypes[i].first), 0);
    out << "}";
    // The feeding game's count and its foods in stock.
    out << ",\"FeedTime\":" << storage->FeedTime << ",\"fruitcount\":" << storage->fruitcount
        << ",\"guantou\":" << storage->guantou;
    if (clock) out << ",\"CurDay\":" << clock->CurDay() << ",\"clockOffset\":" << clock->offset();
    out << "}";
    return out.str();
}

// ",\"lands\":{...}" once the lands are loaded: each land, the coins per second, the animals and
// their price, and the technology levels.
std::string LandStateJson() {
    UI::LandMod* lands = UI::LandMod::Ins();
    if (!lands || !lands->IsLoad()) return {};
    std::ostringstream out;
    out << ",\"lands\":{\"list\":[";
    bool first = true;
    for (const auto& [id, land] : lands->LandInfos) {
        out << (first ? "" : ",") << "{\"id\":" << id << ",\"unlock\":" << (land->IsUnlock ? "true" : "false")
            << ",\"level\":" << land->Level << ",\"evolve\":" << land->EvolveLevel << ",\"payout\":\""
            << land->Data.Earning(1).ToString() << "\",\"interval\":" << land->Data.EarningInterval << "}";
        first = false;
    }
    out << "],\"EarningPer\":\"" << lands->EarningPer().ToString() << "\",\"TotalPeople\":" << lands->TotalPeople()
        << ",\"AnimalCost\":\"" << lands->AnimalCost().ToString() << "\"";
    if (UI::ProduceMod* produce = UI::ProduceMod::Ins()) {
        out << ",\"technologies\":{";
        first = true;
        for (const UI::ProduceInfo* info : produce->ProduceInfos()) {
            out << (first ? "" : ",") << "\"" << UI::ProduceTypeName(info->Data.type()) << "\":" << info->Level;
            first = false;
        }
        out << "}";
    }
    out << "}";
    return out.str();
}

// ",\"shop\":{...}" once the shop module exists: the day's discount, the welfare coin box's stored
// rest and leave time, and each type's ad cool-down end (game-clock seconds).
std::string ShopStateJson() {
    UI::ShopMod* shop = UI::ShopMod::Ins();
    if (!shop) return {};
    std::ostringstream out;
    out.precision(9);
    out << ",\"shop\":{\"_diamondID\":" << shop->_diamondID << ",\"_cardID\":" << shop->_cardID
        << ",\"_lastRefreshTime\":" << shop->_lastRefreshTime << ",\"WelfareCoinBox\":"
        << WelfareBoxRest() << ",\"WelfareCoinBoxLeave\":"
        << Plume::Security::PlayerPrefsAES::GetLong("WelfareCoinBoxLeave", -1) << ",\"adCdEnd\":{";
    bool first = true;
    if (UI::GameData* data = UI::GameData::Ins()) {
        for (const auto& [type, end] : data->adCdMap()) {
            out << (first ? "" : ",") << "\"" << UI::ItemTypeName(type) << "\":" << end;
            first = false;
        }
    }
    out << "}}";
    return out.str();
}

// ",\"signin\":{...}": the daily track's last sign (game-clock seconds), its signed days and
// today's state, and the monthly calendar's masks, month key, special animal and make-ups.
std::string SigninStateJson() {
    UI::DailySign* daily = UI::DailySign::Ins();
    if (!daily) return {};
    std::ostringstream out;
    out << ",\"signin\":{\"LastSignTime\":" << daily->LastSignTime() << ",\"SignDayNum\":" << daily->DayNum()
        << ",\"DailyStatus\":" << static_cast<int>(daily->GetStatus());
    if (UI::MonthSignMod* month = UI::MonthSignMod::Ins()) {
        out << ",\"monthSignSit\":" << month->monthSignSit << ",\"monthSignSitReal\":" << month->monthSignSitReal
            << ",\"lastSignMonth\":" << month->lastSignMonth << ",\"animalID\":" << month->animalID
            << ",\"extraSign\":" << month->extraSign << ",\"extraAwardindex\":" << month->extraAwardindex
            << ",\"CanMonthSign\":" << (month->CanMonthSign ? "true" : "false");
    }
    out << "}";
    return out.str();
}

// ",\"keep\":{...}": the retention week's day, signs, bamboo, claimed tasks, task counts, offers
// bought and its end (Unix seconds).
std::string KeepStateJson() {
    UI::DataStorage* storage = UI::DataStorage::Ins();
    if (!storage) return {};
    std::ostringstream out;
    auto list = [&out](const char* name, auto& array) {
        out << ",\"" << name << "\":[";
        for (int i = 0; i < array.size(); ++i) {
            const auto v = array.Get(i);
            out << (i ? "," : "");
            if constexpr (std::is_same_v<decltype(v), const bool>) out << (v ? "true" : "false");
            else out << v;
        }
        out << "]";
    };
    out << ",\"keep\":{\"constday\":" << storage->constday << ",\"firstKeepAc\":" << (storage->firstKeepAc ? "true" : "false")
        << ",\"signTimes\":" << storage->signTimes << ",\"canSign\":" << (storage->canSign ? "true" : "false")
        << ",\"zhuziCount\":" << storage->zhuziCount << ",\"taskAddDay\":" << storage->taskAddDay
        << ",\"redpointliucunrenwu\":" << storage->redpointliucunrenwu;
    list("rw1", storage->rw1);
    list("rw2", storage->rw2);
    list("KeepAcTaskFinSit", storage->KeepAcTaskFinSit);
    list("KeepACRewardGet", storage->KeepACRewardGet);
    out << ",\"deadline\":" << UI::DataStorage::GetKeepacDeadLine()
        << ",\"IsLiucunExist\":" << (storage->IsLiucunExist() ? "true" : "false")
        << ",\"AcCanExchange\":" << (storage->AcCanExchange() ? "true" : "false") << "}";
    return out.str();
}

// ",\"festival\":{...}": the festival's switch and, once its data exists, the candy held, the
// offers bought per row and whether a row can be bought.
std::string FestivalStateJson() {
    const UI::ModNewYear* festival = UI::ModNewYear::Ins();
    if (!festival) return {};
    std::ostringstream out;
    out << ",\"festival\":{\"isOpenNewYear\":" << (festival->isOpenNewYear ? "true" : "false");
    if (const UI::ChristmasData* data = UI::ChristmasMod::Data()) {
        out << ",\"IsChristmasStart\":" << (data->IsChristmasStart() ? "true" : "false") << ",\"CandyNum\":" << data->CandyNum()
            << ",\"awardGetSit\":[";
        for (int32_t i = 0; i < UI::ChristmasData::kRows; ++i) out << (i ? "," : "") << data->GetChrRewardGet(i);
        out << "],\"CanExchange\":" << (UI::ChrActivityDialog::CanExchange() ? "true" : "false");
    }
    out << "}";
    return out.str();
}

// ",\"minigames\":{...}": the lucky reels' plays used today and the game-clock second before which
// no play starts.
std::string MinigamesStateJson() {
    const UI::LuckyGameMod* lucky = UI::LuckyGameMod::Ins();
    if (!lucky) return {};
    auto flag = [](bool b) { return b ? "true" : "false"; };
    std::ostringstream out;
    out << ",\"minigames\":{\"lucky\":{\"gameIndex\":" << lucky->gameIndex << ",\"timeNext\":" << lucky->timeNext
        << ",\"CanPlay\":" << flag(lucky->CanPlay) << "}";
    if (const UI::DataStorage* storage = UI::DataStorage::Ins())
        out << ",\"showgame1\":" << flag(storage->showgame1) << ",\"showgame2\":" << flag(storage->showgame2);
    // The world buttons' countdowns (seconds to the next show) and visible times, once the park is up.
    if (const UI::LittleGamePointController* points = UI::LittleGamePointController::Ins()) {
        const char* separator = "";
        auto button = [&](const char* name, float countdown, float visible, bool up) {
            out << separator << "\"" << name << "\":{\"time\":" << countdown << ",\"showtime\":" << (up ? visible : 0.0f)
                << ",\"isbtnshow\":" << flag(up) << "}";
            separator = ",";
        };
        out << ",\"buttons\":{";
        button("flipcard", points->time, points->showtime, points->isbtnshow);
        button("insects", points->time2, points->showtime2, points->isbtnshow2);
        button("festival", points->time3, points->showtime3, points->isbtnshow3);
        out << "}";
    }
    // An open pairs game: its board's state, the face of each card and the draws made.
    engine::GameObject* flip = engine::UIScript::FindNode("FanPaiGameDialog");
    const auto* flipDialog = flip && flip->activeInHierarchy() ? flip->GetComponent<UI::FanPaiGameDialog>() : nullptr;
    if (const UI::CardsController* board = flipDialog ? flipDialog->board.get() : nullptr) {
        out << ",\"flipcard\":{\"time\":" << flipDialog->time << ",\"gameState\":" << board->gameState
            << ",\"rewardIndex\":" << board->rewardIndex << ",\"paimian\":[";
        for (size_t i = 0; i < board->paimian.size(); ++i) out << (i ? "," : "") << board->paimian[i];
        out << "]}";
    }
    // An open insect game: the tile that holds an insect now (-1 for none), the catches and draws.
    engine::GameObject* bugs = engine::UIScript::FindNode("BuChongGameDialog");
    if (const auto* game = bugs && bugs->activeInHierarchy() ? bugs->GetComponent<UI::BuChongGameDialog>() : nullptr) {
        int stirring = -1;
        for (size_t i = 0; i < game->Grass.size() && stirring < 0; ++i)
            if (const engine::Image* tile = game->Grass[i].get())
                if (const auto* grass = tile->gameObject()->GetComponent<UI::GrassAction>(); grass && grass->canClick)
                    stirring = static_cast<int>(i);
        out << ",\"insects\":{\"time\":" << game->time << ",\"GameState\":" << static_cast<int>(game->GameState())
            << ",\"num\":" << game->num << ",\"index\":" << game->index << ",\"canclick\":" << flag(game->canclick)
            << ",\"stirring\":" << stirring << "}";
    }
    out << "}";
    return out.str();
}

// ",\"achievements\":{key:{\"Progress\":n,\"Level\":n},...}" in table order.
std::string AchievementStateJson() {
    UI::AchievementMod* achievements = UI::AchievementMod::Ins();
    if (!achievements) return {};
    std::ostringstream out;
    out << ",\"achievements\":{";
    bool first = true;
    for (const UI::AchievementInfo* info : achievements->Ordered()) {
        out << (first ? "" : ",") << "\"" << info->Key << "\":{\"Progress\":" << info->_progress
            << ",\"Level\":" << info->_level << "}";
        first = false;
    }
    out << "}";
    return out.str();
}

// ",\"tasks\":{...}": the daily chain (the task on offer, each task's progress, the day's flags and
// the stamp of the last daily restart).
std::string TasksStateJson() {
    UI::DailyTask* tasks = UI::DailyTask::Ins();
    if (!tasks) return {};
    std::ostringstream out;
    out << ",\"tasks\":{\"CurrentTask\":\"" << UI::TaskTypeName(tasks->CurrentTask()) << "\",\"progress\":{";
    bool first = true;
    for (const auto& [type, info] : tasks->Infos()) {
        out << (first ? "" : ",") << "\"" << UI::TaskTypeName(type) << "\":" << info.Progress;
        first = false;
    }
    out << "},\"FreeRefreshTask\":" << (tasks->FreeRefreshTask ? "true" : "false")
        << ",\"TaskAllComplete\":" << (tasks->TaskAllComplete ? "true" : "false") << ",\"FlushTask\":" << tasks->FlushTask()
        << "}";
    return out.str();
}

// ",\"tracker\":[{\"class\":name,\"slot\":n,\"progress\":x},...]": the retention tasks' open tasks.
std::string TrackerStateJson() {
    const auto* tracker = Assets::Game::Scripts::TaskSystem::TaskController::Ins();
    if (!tracker) return {};
    std::ostringstream out;
    out << ",\"tracker\":[";
    bool first = true;
    for (const auto& task : tracker->tasks) {
        out << (first ? "" : ",") << "{\"class\":\"" << task->ClassName() << "\",\"slot\":" << task->reflect
            << ",\"progress\":" << task->pro << "}";
        first = false;
    }
    out << "]";
    return out.str();
}

// ",\"guide\":{\"CurrentGuide\":n,\"IsGuideDone\":b,\"showing\":b}": the tutorial's step (the last one
// in a run that started with the tutorial done, which has no tutorial module) and whether its overlay is open.
std::string GuideStateJson() {
    const UI::GuideMod* guide = UI::GuideMod::Ins();
    std::ostringstream out;
    out << ",\"guide\":{\"CurrentGuide\":" << (guide ? static_cast<int>(guide->CurrentGuide) : UI::GameData::IsGuideDone ? UI::GuideMod::kLastStep : 0)
        << ",\"IsGuideDone\":" << (UI::GameData::IsGuideDone ? "true" : "false")
        << ",\"showing\":" << (guide && guide->showing() ? "true" : "false") << "}";
    return out.str();
}

}  // namespace

std::string GameSession::StateJson() const {
    std::ostringstream out;
    out.precision(15);
    out << "{\"time\":" << engine::Time::time() << ",\"realtime\":" << engine::Time::realtimeSinceStartup()
        << ",\"frame\":" << engine::Time::frameCount() << ",\"unix\":" << engine::Clock::UnixSeconds()
        << ",\"language\":\"" << Plume::Localization::ToString(Plume::Localization::Localization::Language())
        << "\",\"IsLoadDone\":" << (UI::LoadingPanel::IsLoadDone() ? "true" : "false");
    if (const UI::GameData* data = UI::GameData::Ins()) out << ",\"quality\":" << data->CurrentQuality;
    out << ParkStateJson();
    out << AudioStateJson();
    out << GameStateJson() << LandStateJson() << ShopStateJson() << AnimalStateJson() << FishingStateJson() << HandbookStateJson();
    out << TasksStateJson() << TrackerStateJson();
    out << SigninStateJson() << KeepStateJson() << FestivalStateJson() << MinigamesStateJson() << AchievementStateJson() << GuideStateJson() << "}";
    return out.str();
}

void GameSession::RegisterCommands(ScriptRunner& runner) {
    runner.Register("wait", "wait SECONDS", [this](const std::vector<std::string>& args, std::ostream&) {
        if (args.size() != 1) throw ScriptRunner::CommandError("usage: wait SECONDS");
        Wait(ParseNumber("wait", args[0]));
    });
    runner.Register("state", "state", [this](const std::vector<std::string>&, std::ostream& out) {
        out << StateJson() << "\n" << std::flush;
    });
    runner.Register("ui", "ui", [](const std::vector<std::string>&, std::ostream& out) {
        out << engine::UIScript::Dump();
    });
    runner.Register("tap", "tap PATH", [](const std::vector<std::string>& args, std::ostream& out) {
        if (args.empty()) throw ScriptRunner::CommandError("usage: tap PATH");
        // Node names may hold spaces: the path is the rest of the line.
        std::string path = args[0];
        for (size_t i = 1; i < args.size(); ++i) path += " " + args[i];
        // A tap that does not reach its button is what the player would see, not a script failure.
        out << engine::UIScript::Tap(path).ToString() << "\n";
        // Let the click's consequences (dialogs opened, routines started) run before the next line.
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
    });
    runner.RegisterRaw("type", "type PATH TEXT", [](std::string_view rest, std::ostream& out) {
        // The path is the first word; the text is the rest of the line as it stands.
        const size_t space = rest.find_first_of(" \t");
        const std::string path(rest.substr(0, space));
        if (path.empty() || space == std::string_view::npos) throw ScriptRunner::CommandError("usage: type PATH TEXT");
        const size_t from = rest.find_first_not_of(" \t", space);
        const std::string text(from == std::string_view::npos ? std::string_view() : rest.substr(from));
        engine::GameObject* node = engine::UIScript::FindNode(path);
        auto* field = node ? node->GetComponent<engine::InputField>() : nullptr;
        if (node && !field) throw ScriptRunner::CommandError("type: " + path + " is no input field");
        // The finger selects the field, as a player's would; a covered field takes nothing.
        const engine::TapResult tap = engine::UIScript::Tap(path);
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
        if (!tap.clicked || !field || !field->isFocused()) {
            out << "not typed: " << (tap.clicked ? std::string("the field took no focus") : tap.reason) << "\n";
            return;
        }
        engine::Input::InjectText(text);
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
        engine::Input::InjectKeyPress(engine::KeyCode::Return);
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
        out << "typed into " << tap.target << "\n";
    });
    runner.Register("drag", "drag PATH DX DY", [](const std::vector<std::string>& args, std::ostream& out) {
        if (args.size() < 3) throw ScriptRunner::CommandError("usage: drag PATH DX DY");
        std::string path = args[0];
        for (size_t i = 1; i + 2 < args.size(); ++i) path += " " + args[i];
        engine::Vector2 delta{static_cast<float>(ParseNumber("drag", args[args.size() - 2])),
                             static_cast<float>(ParseNumber("drag", args.back()))};
        out << engine::UIScript::Drag(path, delta).ToString() << "\n";
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
    });
    runner.Register("back", "back", [](const std::vector<std::string>&, std::ostream& out) {
        // The phone's back key.
        engine::Input::InjectKeyPress(engine::Input::kBackKey);
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
        engine::Application::Frame(1.0 / ScriptRunner::kFramesPerSecond);
        out << (engine::Application::isQuitting() ? "back: the game quit\n" : "back\n");
    });
    runner.RegisterRaw("host-event", "host-event NAME {JSON}", [](std::string_view rest, std::ostream& out) {
        const size_t space = rest.find_first_of(" \t");
        const std::string name(rest.substr(0, space));
        if (name.empty()) throw ScriptRunner::CommandError("usage: host-event NAME {JSON}");
        std::string content(space == std::string_view::npos ? std::string_view() : rest.substr(space + 1));
        if (content.find_first_not_of(" \t") == std::string::npos) content = "{}";
        try {
            if (!Plume::Data::Json::JToken::Parse(content)) throw std::runtime_error("no JSON value");
        } catch (const std::exception& e) {
            throw ScriptRunner::CommandError("host-event: the content is not JSON (" + std::string(e.what()) + ")");
        }
        if (!RaiseHostEvent(name, content))
            throw ScriptRunner::CommandError("host-event: the game takes no phone events yet");
        out << "raised " << name << "\n";
    });
    runner.Register("shot", "shot FILE", [this](const std::vector<std::string>& args, std::ostream& out) {
        if (args.empty()) throw ScriptRunner::CommandError("usage: shot FILE");
        std::string file = args[0];
        for (size_t i = 1; i < args.size(); ++i) file += " " + args[i];
        out << "shot " << file << " " << Screenshot(file) << "\n";
    });
    runner.Register("save", "save", [this](const std::vector<std::string>&, std::ostream& out) {
        Save();
        out << "saved\n";
    });
}

}  // namespace app
