// The park's play clock: seasons repainting the shared materials, day and night switching sky,
// colour grading and the night camera, the hourly weather and its overlay; the player's switches
// and the remote configuration over them; glow-worms, fires and the volumes without night.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/core/EventModule.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/world/Camera.h"
#include "engine/world/ImageEffect.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/ModTime.h"
#include "support/GameTest.h"
#include "world/scene/DayAndNightController.h"
#include "world/scene/NightCamera.h"
#include "world/scene/PlayClock.h"
#include "world/scene/SeasonController.h"
#include "world/scene/WeatherController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using Plume::Security::PlayerPrefsAES;
using UI::DayOrNight;
using UI::PlayClock;
using UI::SeasonType;
using UI::Weather;

// Time in these tests is play time, the gap between now and the stored first-play time. Tests move
// the stored time instead of waiting, then build a controller or call its check to see what it
// makes of the new gap.
class SceneClock : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The client carries the event bus and the remote configuration.
        GameClient::Client* client = GameClient::Client::Create();
        client->AddModule(client->Event);
        // Game clock and storage share this one object, so a test that destroys it takes the clock
        // away from the controllers.
        mods = GameObject::Create("Mods");
        mods->AddComponent<UI::ModTime>();
        storage = mods->AddComponent<UI::DataStorage>();
        // This marks the game as opened before. Without the mark the first controller to start
        // would take this for a first opening and set the first-play time to now, undoing what
        // SetElapsed had arranged.
        engine::PlayerPrefs::SetString(PlayClock::kFirstKey, PlayClock::kFirstKey);
    }
    // Play time so far: the first-play time moves back by that much.
    static void SetElapsed(int64_t elapsed) { PlayClock::SetFirstPlayTime(PlayClock::Now() - elapsed); }
    // Builds the three settings the platform may send and hands them to the client, and
    // controllers that already exist react within the call. A weather id of -1 matches no weather,
    // so tests of day and night pass it to leave the weather alone.
    static void Remote(bool support, bool isDay, int weatherId) {
        GameClient::Client* client = GameClient::Client::Ins();
        auto third = Plume::Data::Json::JObject::New();
        third->Set("SupportAW", Plume::Data::Json::JToken::Create(support));
        third->Set("AW_IsDayNight", Plume::Data::Json::JToken::Create(isDay));
        third->Set("AW_WeatherId", Plume::Data::Json::JToken::Create(weatherId));
        client->Config->UpdateThirdConfig(third);
    }

    GameObject* mods = nullptr;
    UI::DataStorage* storage = nullptr;
};

// --- seasons ---

class Seasons : public SceneClock {
protected:
    UI::SeasonController* Make() {
        GameObject* go = GameObject::Create("Seasons");
        // The controller paints as soon as it becomes active, so the object stays inactive until
        // its materials and lists are filled.
        go->SetActive(false);
        auto* seasons = go->AddComponent<UI::SeasonController>();
        seasons->grass_mat = Material::Shared("Grass");
        // The lists run in season order, spring, autumn, winter, and the season picks the entry.
        seasons->colors_grass = {Color::green, Color::yellow, Color::white};
        seasons->tree_mat = Material::Shared("Trees");
        seasons->textures_tree = {"Trees/Spring", "Trees/Autumn", "Trees/Winter"};
        seasons->small_hill_mat = Material::Shared("SmallHill");
        seasons->colors_small_hill = {Color::green};  // too short for autumn and winter
        go->SetActive(true);
        return seasons;
    }
};

// A season lasts 2 * 86400 = 172800 seconds of play and there are three of them. At 172799 it is
// still spring, at 172800 autumn begins, and at 3 * 172800 the round starts over with spring.
TEST_F(Seasons, TwoPlayDaysEachRepaintTheSharedMaterials) {
    struct Case {
        int64_t elapsed;
        SeasonType season;
        Color grass;
        const char* trees;
    } cases[] = {
        {0, SeasonType::Spring, Color::green, "Trees/Spring"},
        {172799, SeasonType::Spring, Color::green, "Trees/Spring"},
        {172800, SeasonType::Autumn, Color::yellow, "Trees/Autumn"},
        {2 * 172800, SeasonType::Winter, Color::white, "Trees/Winter"},
        {3 * 172800, SeasonType::Spring, Color::green, "Trees/Spring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        SetElapsed(c.elapsed);
        UI::SeasonController* seasons = Make();
        EXPECT_EQ(seasons->CurSeasonType(), c.season);
        EXPECT_EQ(Material::Shared("Grass")->color(), c.grass);
        EXPECT_EQ(Material::Shared("Trees")->mainTexture(), c.trees);
        // Removed at once, so that the controller of the next case is the only one painting the
        // shared materials.
        engine::Object::DestroyImmediate(seasons->gameObject());
    }
    // A short colour list leaves its material as it was.
    EXPECT_EQ(Material::Shared("SmallHill")->color(), Color::green);
}

TEST_F(Seasons, TheFirstOpeningStartsTheClockAndAResumeRecomputes) {
    // Takes away the mark that SetUp left, which makes this a first opening again.
    engine::PlayerPrefs::DeleteKey(PlayClock::kFirstKey);
    UI::SeasonController* seasons = Make();
    // The mark is stored as plain text whose value equals its key. The first-play time is stored
    // under the same key but through PlayerPrefsAES, and is read back that way.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayClock::kFirstKey), "firstInGameTime");
    EXPECT_EQ(PlayerPrefsAES::GetLong(PlayClock::kFirstKey, -1), PlayClock::Now());
    EXPECT_EQ(seasons->CurSeasonType(), SeasonType::Spring);

    // Five seconds into autumn. Pausing must not change the season; it is worked out again only
    // when the game resumes.
    SetElapsed(172800 + 5);
    engine::Application::Pause(true);
    EXPECT_EQ(seasons->CurSeasonType(), SeasonType::Spring);  // not while paused
    engine::Application::Pause(false);
    EXPECT_EQ(seasons->CurSeasonType(), SeasonType::Autumn);

    // A clock behind the first-play time starts the play time again.
    PlayClock::SetFirstPlayTime(PlayClock::Now() + 500);
    // With the first play 500 seconds in the future the play time would be -500. The stored time
    // is moved to now instead, which gives 0 and therefore spring.
    seasons->ComputeSeason();
    EXPECT_EQ(seasons->CurSeasonType(), SeasonType::Spring);
    EXPECT_EQ(PlayerPrefsAES::GetLong(PlayClock::kFirstKey, -1), PlayClock::Now());
}

TEST_F(Seasons, WithoutTheGameClockNothingIsComputed) {
    engine::Object::DestroyImmediate(mods);
    ASSERT_FALSE(PlayClock::HasClock());
    // Red is in none of the season lists, so any repainting would show.
    Material::Shared("Grass")->SetColor(Color::red);
    UI::SeasonController* seasons = Make();
    EXPECT_EQ(seasons->CurSeasonType(), SeasonType::Spring);
    EXPECT_EQ(Material::Shared("Grass")->color(), Color::red);
}

// --- day and night ---

class DayNight : public SceneClock {
protected:
    UI::DayAndNightController* Make() {
        GameObject* cam = GameObject::Create("Main Camera");
        sky = cam->AddComponent<engine::Skybox>();
        grading = cam->AddComponent<UI::DayNight>();
        // Grading, night camera and fire start switched off, so if they are on later the
        // controller or the night camera turned them on.
        grading->SetEnabled(false);
        night = GameObject::Create("NightCamera");
        fire = GameObject::Create("Fire");
        fire->SetActive(false);
        night->AddComponent<engine::Camera>();
        night->AddComponent<UI::NightCamera>()->fire = {engine::Ref<GameObject>(fire)};
        night->SetActive(false);
        // The object is active from the start, but the fields are filled before the first frame,
        // which is when the controller first reads them. That frame has no length, so it adds
        // nothing to the minute timer.
        auto* c = GameObject::Create("DayAndNight")->AddComponent<UI::DayAndNightController>();
        c->skybox = sky;
        c->day_mat = Material::Shared("DaySky");
        c->night_mat = Material::Shared("NightSky");
        c->_DayNight = grading;
        c->nightCamera = night;
        engine::Application::Frame(0);  // Start
        return c;
    }
    // The sky material decides the answer, and the grading, the night camera and the fire must
    // agree with it. Calling this therefore checks that the whole picture switched together, not
    // just that it is night.
    bool ShowsNight() const {
        const bool n = sky->material == Material::Shared("NightSky");
        EXPECT_EQ(grading->enabled(), n);
        EXPECT_EQ(night->activeSelf(), n);
        EXPECT_EQ(fire->activeSelf(), n);
        if (n) {
            EXPECT_FLOAT_EQ(grading->mat()->GetFloat("_colRange"), 0.75f);
        }
        return n;
    }

    engine::Skybox* sky = nullptr;
    UI::DayNight* grading = nullptr;
    GameObject* night = nullptr;
    GameObject* fire = nullptr;
};

// The phase follows from the elapsed time divided by 7200: an odd result is night. 7199 gives 0,
// day; 7200 gives 1, night; 3 * 7200 + 5 gives 3, night. With the player's switch off it stays day
// whatever the clock says.
TEST_F(DayNight, TwoHoursOfDayThenTwoOfNightAtSceneStart) {
    struct Case {
        int64_t elapsed;
        bool switchOn, night;
    } cases[] = {{7199, true, false}, {7200, true, true}, {7200, false, false}, {3 * 7200 + 5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed) + (c.switchOn ? " on" : " off"));
        // Set before Make, because the controller decides on its first phase when it starts.
        storage->isDayNightOn = c.switchOn;
        SetElapsed(c.elapsed);
        Make();
        EXPECT_EQ(ShowsNight(), c.night);
        // Make creates objects with fixed names, so the old ones have to go before the next case
        // looks them up or builds them again.
        for (auto* name : {"Main Camera", "NightCamera", "Fire", "DayAndNight"})
            engine::Object::DestroyImmediate(GameObject::Find(name));
    }
}

// Within 29 seconds of a two-hour mark, on either side, the check flips the phase it finds.
// Outside that window it takes the phase from the clock, which is how a mark that passed between
// two checks is caught up with.
TEST_F(DayNight, TheMinuteCheckFlipsNearAMarkAndCatchesUpAfterAMissedOne) {
    SetElapsed(100);
    UI::DayAndNightController* c = Make();
    struct Case {
        int64_t elapsed;
        DayOrNight before, after;
    } cases[] = {
        {7200 + 29, DayOrNight::Day, DayOrNight::Night},    // just after the mark
        {7200 + 30, DayOrNight::Night, DayOrNight::Night},  // outside the window: as the clock says
        {7171, DayOrNight::Day, DayOrNight::Night},         // just before the mark
        {7170, DayOrNight::Day, DayOrNight::Day},
        {7200 + 60, DayOrNight::Day, DayOrNight::Night},    // the mark passed between two checks
        {14400 + 90, DayOrNight::Night, DayOrNight::Day},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.elapsed);
        SetElapsed(k.elapsed);
        // The phase before the check is forced together with its picture, so that ShowsNight reads
        // a consistent scene whichever way the check goes.
        c->_dayOrNight = k.before;
        c->ShowPhase(k.before);
        c->CheckPhase();
        EXPECT_EQ(c->_dayOrNight, k.after);
        EXPECT_EQ(ShowsNight(), k.after == DayOrNight::Night);
    }
    // The check runs once a minute of frame time.
    SetElapsed(7200 + 10);
    c->_dayOrNight = DayOrNight::Day;
    c->ShowPhase(DayOrNight::Day);
    // Make's own frame had no length, so these 59 seconds are still short of the first minute; the
    // 2 that follow carry the timer past it.
    engine::Application::RunSeconds(59, 10);
    EXPECT_EQ(c->_dayOrNight, DayOrNight::Day);
    engine::Application::RunSeconds(2, 10);
    EXPECT_EQ(c->_dayOrNight, DayOrNight::Night);

    // A clock behind the first play changes nothing.
    PlayClock::SetFirstPlayTime(PlayClock::Now() + 20);
    // Play time would be negative here, so the check leaves the phase alone. Resetting the
    // first-play time is not its task, unlike the season's.
    c->CheckPhase();
    EXPECT_EQ(c->_dayOrNight, DayOrNight::Night);
}

TEST_F(DayNight, TheSwitchAndTheRemoteConfiguration) {
    SetElapsed(7200 + 100);  // night
    UI::DayAndNightController* c = Make();
    EXPECT_TRUE(ShowsNight());
    // The switch's event takes effect at once, without waiting for the minute check. Turning it
    // back on brings night again because the clock still says night.
    UI::EventManage::DayNightCameraSwitch.Trigger(GameClient::EventArgs{false});
    EXPECT_FALSE(ShowsNight());
    UI::EventManage::DayNightCameraSwitch.Trigger(GameClient::EventArgs{true});
    EXPECT_TRUE(ShowsNight());

    // The platform dictates: night even with the player's switch off, and again after each change.
    SetElapsed(100);
    c->_dayOrNight = DayOrNight::Day;
    storage->isDayNightOn = false;
    UI::EventManage::DayNightCameraSwitch.Trigger(GameClient::EventArgs{false});
    EXPECT_FALSE(ShowsNight());
    // With support on and day off the platform asks for night. It wins over the player's switch,
    // over the day phase set above and over a play time of 100 seconds.
    Remote(true, false, -1);
    EXPECT_TRUE(ShowsNight());
    UI::EventManage::DayNightCameraSwitch.Trigger(GameClient::EventArgs{false});
    EXPECT_TRUE(ShowsNight());
    // The platform can also ask for day, and a later message replaces the earlier one.
    Remote(true, true, -1);
    EXPECT_FALSE(ShowsNight());
}

TEST_F(DayNight, GlowWormsLightUpByChanceAndNightFreeVolumesDarkenTheNightCamera) {
    GameObject* nightGo = GameObject::Create("NightCamera");
    // The night camera lights its worms when it becomes active, so it stays inactive until the
    // list is complete.
    nightGo->SetActive(false);
    auto* nightCam = nightGo->AddComponent<engine::Camera>();
    auto* nc = nightGo->AddComponent<UI::NightCamera>();
    std::vector<UI::Glowworm*> worms;
    engine::Gradient blue;
    blue.colorKeys = {{Color::blue, 0}, {Color::cyan, 1}};
    for (int i = 0; i < 40; ++i) {
        GameObject* w = GameObject::Create("Worm");
        auto* ps = w->AddComponent<engine::ParticleSystem>();
        auto* worm = w->AddComponent<UI::Glowworm>();
        worm->ps = ps;
        // One gradient to choose from makes the expected colour certain, while whether a worm
        // lights up at all is left to chance.
        worm->gradient = {blue};
        worms.push_back(worm);
        nc->psGlowWarms.emplace_back(worm);
    }
    nc->psGlowWarms.emplace_back(nullptr);  // a missing entry is skipped
    // A fixed seed gives the same draws in every run, so the count below cannot fail now and then.
    engine::Random::Default().Seed(7);
    nightGo->SetActive(true);
    int lit = 0;
    for (UI::Glowworm* w : worms) {
        if (!w->gameObject()->activeSelf()) continue;
        ++lit;
        EXPECT_TRUE(w->ps->colorOverLifetime.enabled);
        EXPECT_EQ(w->ps->colorOverLifetime.color, blue);
    }
    // The bounds are wide, 9 to 31 of 40, so they rule out that nearly none or nearly all light up
    // without tying the test to one exact count.
    EXPECT_GT(lit, 8);
    EXPECT_LT(lit, 32);
    nightGo->SetActive(false);
    for (UI::Glowworm* w : worms) EXPECT_FALSE(w->gameObject()->activeSelf());

    // The main camera's collider going in and out of a volume without night.
    nightGo->SetActive(true);
    GameObject* main = GameObject::Create("Main Camera");
    main->transform()->SetPosition({0, 0, -10});
    main->AddComponent<engine::SphereCollider>();
    // The volume finds the night camera to switch off through this component on the object that
    // enters it.
    main->AddComponent<UI::Cameras>()->night = nightCam;
    GameObject* volume = GameObject::Create("NoNight");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on the origin with sides of 4, the box reaches from -2 to 2. The camera goes from z
    // = -10 to 0 and on to 10: outside, inside and outside again on the far side.
    box->size = {4, 4, 4};
    auto* zone = volume->AddComponent<UI::NoNightCamera>();
    // Entering and leaving are noticed by the physics steps, so after each move a little time must
    // run before the result is read.
    engine::Application::RunSeconds(0.1);
    EXPECT_TRUE(nightCam->enabled());
    main->transform()->SetPosition({0, 0, 0});
    engine::Application::RunSeconds(0.1);
    // The volume disables the camera component and leaves its object active, and the flag records
    // that it did so until the collider leaves.
    EXPECT_FALSE(nightCam->enabled());
    EXPECT_TRUE(zone->flag);
    main->transform()->SetPosition({0, 0, 10});
    engine::Application::RunSeconds(0.1);
    EXPECT_TRUE(nightCam->enabled());
    EXPECT_FALSE(zone->flag);
}

// --- weather ---

class Weathers : public SceneClock {
protected:
    // The loaded table is replaced by one whose rows each put the whole chance on a single
    // weather, so a random pick has a known result. Column 3 is sunny and column 2 is rain.
    void SetUp() override {
        SceneClock::SetUp();
        data = mods->AddComponent<UI::GameData>();
        data->weatherData().pro.clear();
        for (int i = 0; i < 6; ++i) data->weatherData().pro.push_back({0, 0, 0, 1, 0, 0, 0});  // sunny
        data->weatherData().pro[1] = {0, 0, 1, 0, 0, 0, 0};  // spring nights rain
    }
    UI::WeatherController* Make() {
        GameObject* cam = GameObject::Create("WeatherCamera");
        weatherCam = cam->AddComponent<engine::Camera>();
        overlay = GameObject::Create("Overlay")->AddComponent<engine::SpriteRenderer>();
        bloom = cam->AddComponent<engine::ImageEffect>();
        change = cam->AddComponent<UI::WeatherChange>();
        change->fog = Material::Shared("Fog");
        change->rain = Material::Shared("Rain");
        change->snow = Material::Shared("Snow");
        change->spriteRenderer = overlay;
        change->bloom = bloom;
        // As with the day controller, the fields are set after the component is added but before
        // the frame that starts it.
        auto* c = GameObject::Create("Weather")->AddComponent<UI::WeatherController>();
        c->weatherChange = change;
        c->WeatherCamera = weatherCam;
        engine::Application::Frame(0);
        return c;
    }
    // Removes what Make built but leaves the stored preferences, so a second Make behaves like
    // opening the game again.
    void Clear() {
        for (auto* name : {"WeatherCamera", "Overlay", "Weather"}) engine::Object::DestroyImmediate(GameObject::Find(name));
    }

    UI::GameData* data = nullptr;
    engine::Camera* weatherCam = nullptr;
    engine::SpriteRenderer* overlay = nullptr;
    engine::ImageEffect* bloom = nullptr;
    UI::WeatherChange* change = nullptr;
};

// The shares are added up from left to right and the first sum that reaches the value wins. Here
// the sums are 0.2, 0.2, 0.2, 0.7 and 1.0, so 0.2 is still fog and 0.21 passes over the two empty
// columns to sunny.
TEST_F(Weathers, ARowSharesTheUnitRangeInTableOrder) {
    const std::array<float, 7> row{0.2f, 0, 0, 0.5f, 0.3f, 0, 0};
    struct Case {
        float v;
        Weather w;
    } cases[] = {{0, Weather::FOG}, {0.2f, Weather::FOG}, {0.21f, Weather::SUNNY}, {0.7f, Weather::SUNNY},
                 {0.71f, Weather::CLOUDY}, {1.0f, Weather::CLOUDY}};
    for (const Case& c : cases) EXPECT_EQ(UI::WeatherController::PickFromRow(row, c.v), c.w) << c.v;
    // The row adds up to only 0.2, so 0.5 lies beyond every share and no weather is chosen.
    EXPECT_EQ(UI::WeatherController::PickFromRow({0.1f, 0, 0, 0.1f, 0, 0, 0}, 0.5f), Weather::NONE);

    // Several ids lead to the same weather, and an id that is not known gives no value rather than
    // some default weather.
    struct Id {
        int id;
        std::optional<Weather> w;
    } ids[] = {{1, Weather::SUNNY},   {3, Weather::SUNNY},   {4, Weather::CLOUDY}, {38, Weather::CLOUDY},
               {11, Weather::FOG},    {12, Weather::RAIN1},  {40, Weather::RAIN1}, {17, Weather::RAIN},
               {42, Weather::RAIN},   {25, Weather::SNOW1},  {43, Weather::SNOW1}, {22, Weather::SNOW},
               {44, Weather::SNOW},   {0, std::nullopt},     {9, std::nullopt},    {37, std::nullopt},
               {-1, std::nullopt}};
    for (const Id& i : ids) EXPECT_EQ(UI::WeatherController::FromWeatherId(i.id), i.w) << i.id;
}

TEST_F(Weathers, TheShippedTableHasSixRowsEachSharingAtMostTheWhole) {
    const auto text = engine::Resources::LoadText("WeatherData");
    ASSERT_TRUE(text);
    const auto rows = Plume::Data::Json::JToken::Parse(text->text())->AsArray();
    UI::WeatherData table;
    for (int32_t i = 0; i < rows->Count(); ++i) table.AddData((*rows)[i]);
    ASSERT_EQ(table.pro.size(), 6u);
    for (const auto& row : table.pro) {
        float sum = 0;
        for (float p : row) {
            EXPECT_GE(p, 0);
            // The sum may stay below 1, which leaves a chance of no weather, but above 1 the last
            // columns could not get their full share. The small allowance is for float rounding.
            sum += p;
        }
        EXPECT_LE(sum, 1.0f + 1e-5f);
    }
    // A row without one of its keys is refused whole.
    EXPECT_THROW(table.AddData(Plume::Data::Json::JToken::Parse(R"({"0": 1, "1": 0})")), std::exception);
    EXPECT_EQ(table.pro.size(), 6u);
}

TEST_F(Weathers, SunnyInTheFirstHourThenAPickAfterEachHourMark) {
    // One second short of the first hour, so no pick is made and the weather is sunny. It is
    // stored all the same, as number 3.
    SetElapsed(3599);
    Make();
    EXPECT_EQ(change->w, Weather::SUNNY);
    EXPECT_FALSE(overlay->enabled());
    EXPECT_TRUE(bloom->enabled());
    EXPECT_EQ(PlayerPrefsAES::GetInt("lastwea", -1), 3);
    Clear();

    // Started at night after an hour mark: a new pick from the spring night row, stored.
    SetElapsed(7200 + 40);
    Make();
    EXPECT_EQ(change->w, Weather::RAIN);
    EXPECT_EQ(overlay->material, Material::Shared("Rain"));
    EXPECT_FLOAT_EQ(Material::Shared("Rain")->GetFloat("_Size"), 0.04f);
    EXPECT_TRUE(overlay->enabled());
    EXPECT_FALSE(bloom->enabled());
    // The time of the pick is stored as play time, 7200 + 40, and not as the time of day.
    EXPECT_EQ(PlayerPrefsAES::GetLong("WeatherChange", -1), 7240);
    EXPECT_EQ(PlayerPrefsAES::GetInt("lastwea", -1), 2);
    Clear();

    // Within the hour of the last pick: the stored weather again.
    SetElapsed(7200 + 3000);
    // Only 10200 - 7240 = 2960 seconds have passed since the last pick, so no new one is due. The
    // stored number is changed to 5 because the row would give rain again: snow can come only from
    // the store.
    PlayerPrefsAES::SetInt("lastwea", 5);
    Make();
    EXPECT_EQ(change->w, Weather::SNOW1);
    EXPECT_FLOAT_EQ(Material::Shared("Snow")->GetFloat("_Multiplier"), 7);
}

// A pick happens within 29 seconds of an hour mark, before or after it: 3629 picks, 3630 and 7170
// do not, and 7171 is 29 seconds before 7200 and picks again. Outside the window this check does
// not catch up, unlike the one for day and night.
TEST_F(Weathers, TheHourlyWindowAndATooShortTable) {
    SetElapsed(100);
    UI::WeatherController* c = Make();
    ASSERT_EQ(change->w, Weather::SUNNY);
    struct Case {
        int64_t elapsed;
        bool picks;
    } cases[] = {{3600 + 29, true}, {3600 + 30, false}, {3600 + 3570, false}, {3600 + 3571, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.elapsed);
        // Zero serves as the sign that no pick was made, since a pick writes the current play time
        // over it.
        PlayerPrefsAES::SetLong("WeatherChange", 0);
        SetElapsed(k.elapsed);
        c->CheckHour();
        EXPECT_EQ(PlayerPrefsAES::GetLong("WeatherChange", 0), k.picks ? k.elapsed : 0);
    }
    // Spring night picks rain; the table without a row for the season keeps the weather.
    SetElapsed(7200 + 5);
    c->CheckHour();
    EXPECT_EQ(change->w, Weather::RAIN);
    // Only row 0 is left. At 10805 seconds it is still a spring night, which needs row 1, so the
    // pick reports failure and the rain stays.
    data->weatherData().pro.resize(1);
    SetElapsed(3 * 3600 + 5);
    EXPECT_FALSE(c->PickWeather());
    EXPECT_EQ(change->w, Weather::RAIN);
    // Behind the first play: nothing.
    data->weatherData().pro.assign(6, {0, 0, 0, 1, 0, 0, 0});
    PlayClock::SetFirstPlayTime(PlayClock::Now() + 10);
    PlayerPrefsAES::SetLong("WeatherChange", 0);
    c->CheckHour();
    EXPECT_EQ(PlayerPrefsAES::GetLong("WeatherChange", -1), 0);
}

// While the player's switch is off, the weather camera is off and sunny is shown, whatever is
// stored or sent. While it is on, the platform's weather goes before the stored one.
TEST_F(Weathers, TheSwitchAndTheRemoteWeather) {
    SetElapsed(100);
    PlayerPrefsAES::SetInt("lastwea", 1);
    storage->isWeatherOn = false;
    Make();
    EXPECT_FALSE(weatherCam->enabled());
    EXPECT_EQ(change->w, Weather::SUNNY);
    // The message has no visible effect now, but it is not lost: once the switch goes on, its fog
    // appears without being sent again.
    Remote(true, true, 11);
    EXPECT_EQ(change->w, Weather::SUNNY);  // ignored while off

    // The stored switch and the event are set together, here and below, so that the controller
    // sees the same answer from both.
    storage->isWeatherOn = true;
    UI::EventManage::WeatherCameraSwitch.Trigger(GameClient::EventArgs{true});
    EXPECT_TRUE(weatherCam->enabled());
    EXPECT_EQ(change->w, Weather::FOG);  // the remote one, shown over the stored snow
    EXPECT_EQ(PlayerPrefsAES::GetInt("lastwea", -1), 1);  // and never stored
    Remote(true, true, 22);
    EXPECT_EQ(change->w, Weather::SNOW);
    Remote(true, true, 9);  // no weather for this id: as it was
    EXPECT_EQ(change->w, Weather::SNOW);

    // Switching off returns to sunny even though the platform's snow is still in force.
    storage->isWeatherOn = false;
    UI::EventManage::WeatherCameraSwitch.Trigger(GameClient::EventArgs{false});
    EXPECT_FALSE(weatherCam->enabled());
    EXPECT_EQ(change->w, Weather::SUNNY);
}

}  // namespace
